#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes the text of a tile layer's <data> element written with an encoding ("csv" or "base64",
// the latter optionally compressed with "zlib", "gzip" or "zstd") into exactly `count` gids, flip
// flags still set. Decompression never produces more than `count` gids' worth of bytes. On failure
// gives false and the reason in `error`.
bool decodeTmxData(std::string_view encoding, std::string_view compression, std::string_view text,
                   size_t count, std::vector<uint32_t>& gids, std::string& error);

}  // namespace engine
