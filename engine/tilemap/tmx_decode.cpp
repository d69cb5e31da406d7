/*
 * Turns the text of encoded tile data into a list of 32-bit gids whose length must match the
 * caller's count exactly. CSV is parsed straight into the list; base64 goes through unpacking,
 * optional decompression and assembly of bytes into integers. The expected size is passed down to
 * the decompressors as a hard limit, so the output buffer is sized by the layer and not by the
 * data. The first step to fail writes the reason, and the callers above pass it on unchanged.
 */
#include "engine/tilemap/tmx_decode.h"

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <charconv>

namespace engine {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

size_t skipSpace(std::string_view text, size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

// Tiled writes one row per line, each but the last ending in a comma.
bool decodeCsv(std::string_view text, size_t count, std::vector<uint32_t>& gids, std::string& error) {
    gids.clear();
    size_t at = skipSpace(text, 0);
    while (at < text.size()) {
        uint32_t gid = 0;
        // Parsing into an unsigned type refuses a minus sign, and a number above 32 bits comes
        // back as an error too.
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), gid);
        if (ec != std::errc()) {
            error = "csv data holds something other than a tile id at offset " + std::to_string(at);
            return false;
        }
        // Checked before the push, so the list never outgrows the expected count however long the
        // text is.
        if (gids.size() == count) {
            error = "csv data has more than " + std::to_string(count) + " tile ids";
            return false;
        }
        gids.push_back(gid);
        at = skipSpace(text, end - text.data());
        // The index moves past the comma while testing it, hence the `at - 1` in the message. A
        // comma after the last id is accepted, since the loop then ends; \"1,,2\" fails at the
        // second comma, where a number is due.
        if (at < text.size() && text[at++] != ',') {
            error = "csv data has no comma after a tile id at offset " + std::to_string(at - 1);
            return false;
        }
        at = skipSpace(text, at);
    }
    if (gids.size() != count) {
        error =
            "csv data has " + std::to_string(gids.size()) + " tile ids, expected " + std::to_string(count);
        return false;
    }
    return true;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Whitespace anywhere is skipped (Tiled surrounds the text with newlines and indentation).
bool decodeBase64(std::string_view text, std::string& bytes, std::string& error) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    size_t symbols = 0, padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int value = base64Value(c);
        // Once a '=' has been seen, only more padding or whitespace may follow.
        if (value < 0 || padding > 0) {
            error = "base64 data holds an invalid character";
            return false;
        }
        ++symbols;
        // At most 6 bits wait from earlier symbols, so 12 are in use after this step and the
        // 24-bit mask drops nothing still needed.
        bits = (bits << 6 | static_cast<uint32_t>(value)) & 0xFFFFFF;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<char>(bits >> bitCount & 0xFF));
        }
    }
    // A single symbol left over holds 6 bits, too few for a byte. Padding may be left out, but if
    // present it must complete a group of four: \"QQ\" and \"QQ==\" both give one byte, while
    // \"QQ=\" is refused.
    if (symbols % 4 == 1 || padding > 2 || (padding > 0 && (symbols + padding) % 4 != 0)) {
        error = "base64 data is truncated";
        return false;
    }
    return true;
}

std::string tooLarge(size_t limit) {
    return "compressed data expands to more than the layer's " + std::to_string(limit) + " bytes";
}

// Inflates into a buffer one byte larger than `limit`: filling it means the data is too large.
bool inflateBounded(std::string_view input, bool gzip, size_t limit, std::string& output,
                    std::string& error) {
    output.assign(limit + 1, '\0');
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        error = "cannot start the zlib decoder";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    // All input and the whole output buffer are supplied at once, so a single call must reach the
    // end of the stream.
    int result = inflate(&stream, Z_FINISH);
    size_t produced = stream.total_out;
    inflateEnd(&stream);
    // Tested before the result code, because a full buffer also stops inflate short of
    // Z_STREAM_END and would be reported as damage.
    if (produced > limit) {
        error = tooLarge(limit);
        return false;
    }
    if (result != Z_STREAM_END) {
        error = std::string(gzip ? "gzip" : "zlib") + " data is damaged or truncated";
        return false;
    }
    output.resize(produced);
    return true;
}

bool zstdBounded(std::string_view input, size_t limit, std::string& output, std::string& error) {
    output.assign(limit + 1, '\0');
    size_t produced = ZSTD_decompress(output.data(), output.size(), input.data(), input.size());
    // The return value is either a byte count or an error code in the same integer, so it means
    // nothing as a size until this test.
    if (ZSTD_isError(produced)) {
        error = ZSTD_getErrorCode(produced) == ZSTD_error_dstSize_tooSmall
                    ? tooLarge(limit)
                    : std::string("zstd data is damaged: ") + ZSTD_getErrorName(produced);
        return false;
    }
    // Output of exactly limit + 1 bytes fits the buffer without an error, so it has to be caught
    // here.
    if (produced > limit) {
        error = tooLarge(limit);
        return false;
    }
    output.resize(produced);
    return true;
}

bool decompress(std::string_view compression, const std::string& packed, size_t limit, std::string& bytes,
                std::string& error) {
    // Plain base64 has no limit applied here; the caller's exact size check covers it.
    if (compression.empty()) {
        bytes = packed;
        return true;
    }
    if (compression == "zlib" || compression == "gzip")
        return inflateBounded(packed, compression == "gzip", limit, bytes, error);
    if (compression == "zstd") return zstdBounded(packed, limit, bytes, error);
    error = "unsupported compression '" + std::string(compression) + "'";
    return false;
}

// Each gid is a little-endian unsigned 32-bit integer.
bool decodeBase64Gids(std::string_view compression, std::string_view text, size_t count,
                      std::vector<uint32_t>& gids, std::string& error) {
    std::string packed, bytes;
    if (!decodeBase64(text, packed, error) || !decompress(compression, packed, count * 4, bytes, error))
        return false;
    if (bytes.size() != count * 4) {
        error = "data decodes to " + std::to_string(bytes.size()) + " bytes, expected " +
                std::to_string(count * 4) + " (" + std::to_string(count) + " tiles)";
        return false;
    }
    gids.resize(count);
    for (size_t i = 0; i < count; ++i) {
        auto byte = [&](size_t k) {
            // Going through unsigned char stops sign extension, which would turn a byte 0xFF into
            // 0xFFFFFFFF and spoil the other three. Bytes 05 00 00 80 give 0x80000005 on a host of
            // either byte order.
            return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i * 4 + k]));
        };
        gids[i] = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    }
    return true;
}

}  // namespace

bool decodeTmxData(std::string_view encoding, std::string_view compression, std::string_view text,
                   size_t count, std::vector<uint32_t>& gids, std::string& error) {
    if (encoding == "base64") return decodeBase64Gids(compression, text, count, gids, error);
    // Base64 has already been handled, so a compression named at this point has no binary data to
    // apply to.
    if (!compression.empty()) {
        error = "compression '" + std::string(compression) + "' needs base64 encoding";
        return false;
    }
    if (encoding == "csv") return decodeCsv(text, count, gids, error);
    error = "unsupported encoding '" + std::string(encoding) + "'";
    return false;
}

}  // namespace engine
