/*
 * Finds an image's size from its leading bytes, trying PNG first and then JPEG on the same open
 * stream. Each parser returns nullopt as soon as the bytes do not fit its format, and the loader
 * passes that on as a failed load.
 */
#include "engine/backend/headless/image_header_loader.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {

namespace {

uint32_t bigEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// The IHDR chunk follows the 8-byte signature: length, "IHDR", width, height.
std::optional<Size> pngSize(std::ifstream& file) {
    std::array<uint8_t, 24> header{};
    file.seekg(0);
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of length, 4 of type, 4
    // of width and 4 of height. A shorter file fails here.
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header.begin())) return std::nullopt;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return std::nullopt;
    return Size{static_cast<float>(bigEndian(&header[16], 4)), static_cast<float>(bigEndian(&header[20], 4))};
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds height and width.
std::optional<Size> jpegSize(std::ifstream& file) {
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    size_t at = 2;
    // Each pass needs the marker and its two length bytes, four in all, so a file cut short ends
    // the walk with nullopt.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        uint32_t length = bigEndian(&bytes[at + 2], 2);
        // C4, C8 and CC lie in the start-of-frame range but do not begin a frame.
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Counted from the marker: precision is at 4, height at 5 and 6, width at 7 and 8, so
            // nine bytes must be there.
            if (at + 9 > bytes.size()) return std::nullopt;
            return Size{static_cast<float>(bigEndian(&bytes[at + 7], 2)),
                        static_cast<float>(bigEndian(&bytes[at + 5], 2))};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Size> readImageSize(const std::string& fullPath) {
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) return std::nullopt;
    if (std::optional<Size> size = pngSize(file)) return size;
    // A file under 24 bytes leaves the stream failed, and a failed stream would neither seek nor
    // read for the JPEG attempt.
    file.clear();
    file.seekg(0);
    return jpegSize(file);
}

std::optional<LoadedImage> ImageHeaderLoader::load(const std::string& fullPath) {
    std::optional<Size> size = readImageSize(fullPath);
    if (!size) return std::nullopt;
    return LoadedImage{*size, nullptr};
}

}  // namespace engine
