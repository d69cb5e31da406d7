#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One character of a bitmap font, in pixels. The rectangle is in its page's texture (y down);
// the offsets place it from the pen position at the top of the line; the pen then moves on by
// xadvance.
struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

// A font in the public BMFont text format ("info", "common", "page", "char" and "kerning" lines).
struct BMFont {
    int lineHeight = 0;                 // distance between two lines
    int base = 0;                       // from the top of a line to its baseline
    int pageWidth = 0, pageHeight = 0;  // size of every page texture
    std::vector<std::string> pages;     // texture file of each page id, relative to the font file
    std::unordered_map<char32_t, BMFontGlyph> glyphs;
    std::unordered_map<uint64_t, int> kernings;  // by kerningKey(first, second)

    const BMFontGlyph* glyph(char32_t code) const;
    // The extra advance between two characters; 0 for most pairs.
    int kerning(char32_t first, char32_t second) const;
    static uint64_t kerningKey(char32_t first, char32_t second) { return uint64_t(first) << 32 | second; }
};

// Reads a font from the text of a .fnt file. A file that is malformed, refers to a page it does
// not declare, or places a glyph outside its page is refused with a log line naming `name`.
std::optional<BMFont> parseBMFont(std::string_view text, std::string_view name);

class FileUtils;
// Reads a font file through the asset search paths, once: later calls for the same file share the
// parsed font. nullptr (with a log line) when it is missing or refused.
std::shared_ptr<const BMFont> loadBMFont(const FileUtils& files, std::string_view path);
// Forgets the parsed fonts (labels keep theirs).
void clearBMFontCache();

}  // namespace engine
