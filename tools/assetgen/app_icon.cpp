// vintaro-app-icon: the game's icon for the desktop, in the sizes of the hicolor theme and as
// an SVG, named as the desktop entry asks for it.
//   vintaro-app-icon --out DIR --name NAME
//   writes DIR/hicolor/NxN/apps/NAME.png for N of 16 to 512 and DIR/hicolor/scalable/apps/NAME.svg
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/assetgen/pieces.h"
#include "tools/assetgen/shapes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPngSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kSvgSize = 128;

// A board tile with a red fruit on it, in a 128-unit box around the origin.
void drawAppIcon(cairo_t* cr) {
    using namespace assetgen;
    roundedRectPath(cr, -60, -60, 120, 120, 26);
    fillWith(cr, linearGradient(0, -60, 0, 60, {{0, rgb(0x7b4fd6)}, {1, rgb(0x3a1f7a)}}), true);
    strokeWith(cr, rgb(0x24124f), 4);
    cairo_save(cr);
    cairo_scale(cr, 0.78, 0.78);
    drawFruit(cr, 1);
    cairo_restore(cr);
}

void drawAt(cairo_surface_t* surface, int size) {
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, size / 128.0, size / 128.0);
    drawAppIcon(cr);
    cairo_destroy(cr);
}

fs::path prepare(const fs::path& out, const std::string& sizeFolder, const std::string& file) {
    fs::path folder = out / "hicolor" / sizeFolder / "apps";
    fs::create_directories(folder);
    return folder / file;
}

bool writePng(const fs::path& out, const std::string& name, int size) {
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    drawAt(surface, size);
    bool written = cairo_surface_write_to_png(surface, prepare(out, folder, name + ".png").c_str()) ==
                   CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

bool writeSvg(const fs::path& out, const std::string& name) {
    fs::path file = prepare(out, "scalable", name + ".svg");
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), kSvgSize, kSvgSize);
    drawAt(surface, kSvgSize);
    cairo_surface_finish(surface);
    bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], "--out") != 0 || std::strcmp(argv[3], "--name") != 0) {
        std::fprintf(stderr, "usage: vintaro-app-icon --out DIR --name NAME\n");
        return 2;
    }
    fs::path out = argv[2];
    std::string name = argv[4];
    bool written = writeSvg(out, name);
    for (int size : kPngSizes) written = writePng(out, name, size) && written;
    if (!written) std::fprintf(stderr, "vintaro-app-icon: cannot write the icons into %s\n", out.c_str());
    return written ? 0 : 1;
}
