// The BMFont reader on arbitrary bytes: it may refuse them; what it accepts must be drawable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/text/bmfont.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<engine::BMFont> font =
        engine::parseBMFont({reinterpret_cast<const char*>(data), size}, "fuzz");
    if (!font) return 0;
    if (font->pages.empty()) __builtin_trap();
    for (const auto& [code, glyph] : font->glyphs) {
        // The page is an index into pages, so it must lie below their count.
        if (glyph.page < 0 || size_t(glyph.page) >= font->pages.size()) __builtin_trap();
        // Empty glyphs may lie anywhere, as they cover no pixels. Others may touch the page's
        // edge: on a page 256 wide, a glyph 8 wide fits at x 248 but not at 249.
        if (glyph.width > 0 && glyph.height > 0 &&
            (glyph.x < 0 || glyph.y < 0 || glyph.x + glyph.width > font->pageWidth ||
             glyph.y + glyph.height > font->pageHeight)) {
            __builtin_trap();
        }
    }
    return 0;
}
