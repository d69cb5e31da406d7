/*
 * Turns a buffer of mono samples into an Ogg Vorbis file with a single stream. Samples go through
 * the encoder in chunks, come back as blocks, then packets, and are gathered into pages that are
 * appended to the file. The three header packets must go in first, and a chunk of zero samples
 * closes the stream.
 */
#include "tools/assetgen/ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/assetgen/output.h"

namespace assetgen {

namespace {

// Pageout hands over a page only once enough data has gathered, while flush forces out what is
// left, even a short page.
void writePages(ogg_stream_state& stream, std::ofstream& file, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        file.write(reinterpret_cast<const char*>(page.header), page.header_len);
        file.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

}  // namespace

void saveOgg(const synth::Buffer& samples, Output& out, std::string_view assetPath) {
    std::ofstream file(out.prepare(assetPath), std::ios::binary);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, synth::sampleRate, 0.4f) != 0)
        throw std::runtime_error("vorbis encoder refused its settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);  // a fixed serial keeps the files the same from run to run

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Vorbis needs the audio to begin on a fresh page, so the headers are flushed out before any
    // sample is encoded.
    writePages(stream, file, true);

    constexpr size_t chunk = 4096;
    for (size_t offset = 0;; offset += chunk) {
        // For 5000 samples the counts are 4096, 904 and 0; an empty buffer goes straight to 0.
        size_t count = offset < samples.size() ? std::min(chunk, samples.size() - offset) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(samples.data() + offset, count, buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0 marks the end
        // One chunk may complete several blocks or none, so both loops drain whatever is ready
        // before more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                writePages(stream, file, false);
            }
        }
        if (count == 0) break;
    }
    writePages(stream, file, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // A failed open or write leaves the stream in a failed state, so one check here covers them
    // all.
    if (!file) throw std::runtime_error("cannot write " + std::string(assetPath));
}

}  // namespace assetgen
