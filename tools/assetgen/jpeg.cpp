/*
 * Encodes a cairo picture as a JPEG file with libjpeg. The output object gives the path to open,
 * then each row is repacked from cairo's 32-bit words into RGB triples and handed to the encoder.
 * Alpha is dropped, so the picture has to be opaque.
 */
#include "tools/assetgen/jpeg.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/output.h"

namespace assetgen {

void saveJpeg(const Canvas& canvas, Output& out, std::string_view assetPath, int quality) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(canvas.surface());
    const unsigned char* pixels = cairo_image_surface_get_data(canvas.surface());
    // The stride is in bytes and may be larger than width * 4, so rows are found through it.
    int stride = cairo_image_surface_get_stride(canvas.surface());

    std::string path = out.prepare(assetPath).string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);

    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(canvas.width());
    info.image_height = static_cast<JDIMENSION>(canvas.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality then overrides the
    // default tables.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(canvas.width()) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        // cairo keeps native-endian 0xAARRGGBB words.
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + info.next_scanline * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            row[x * 3 + 0] = (source[x] >> 16) & 0xff;
            row[x * 3 + 1] = (source[x] >> 8) & 0xff;
            row[x * 3 + 2] = source[x] & 0xff;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

}  // namespace assetgen
