/*
 * Feeds text to parseBMFont and checks either the font it returns or the log line that explains a
 * refusal. One fixture file covers the normal path, a table of short snippets covers the refusals,
 * and one hand-built text covers harmless variation. The refusal cases lean on LogCapture, since
 * the result itself only says that parsing failed.
 */
#include "engine/text/bmfont.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/log_capture.h"

using engine::BMFont;
using engine::parseBMFont;

namespace {

std::string readFixture(const std::string& name) {
    // A fixture that cannot be opened reads as an empty string, so it shows up as a failed parse
    // in the caller.
    std::ifstream in(std::string(VINTARO_TEXT_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A valid start with one 32 by 32 page. A case that appends a single bad line is therefore refused
// for that line and not for a missing page.
const std::string kHeader =
    "info face=\"Test\" size=16\n"
    "common lineHeight=20 base=16 scaleW=32 scaleH=32 pages=1\n"
    "page id=0 file=\"t.png\"\n";

}  // namespace

TEST(BMFont, ReadsAFileAsBMFontWritesIt) {
    std::optional<BMFont> font = parseBMFont(readFixture("sample.fnt"), "sample.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight, 38);
    EXPECT_EQ(font->base, 30);
    EXPECT_EQ(font->pageWidth, 64);
    EXPECT_EQ(font->pageHeight, 32);
    EXPECT_EQ(font->pages, (std::vector<std::string>{"sample_0.png", "sample_1.png"}));
    EXPECT_EQ(font->glyphs.size(), 4u);  // the -1 "missing character" glyph is dropped

    const engine::BMFontGlyph* a = font->glyph('A');
    ASSERT_TRUE(a);
    // Comparing tuples checks all eight fields at once; the -1 shows that offsets keep their sign.
    EXPECT_EQ(std::tie(a->x, a->y, a->width, a->height, a->xoffset, a->yoffset, a->xadvance, a->page),
              std::make_tuple(0, 0, 22, 24, -1, 6, 21, 0));
    ASSERT_TRUE(font->glyph(U'é'));
    EXPECT_EQ(font->glyph(U'é')->page, 1);
    EXPECT_FALSE(font->glyph('B'));

    // Kerning belongs to an ordered pair, so AV and VA differ, and a pair without an entry gives
    // 0.
    EXPECT_EQ(font->kerning('A', 'V'), -2);
    EXPECT_EQ(font->kerning('V', 'A'), -3);
    EXPECT_EQ(font->kerning('A', 'A'), 0);
}

TEST(BMFont, RefusesHostileFilesWithAReason) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // In the page bounds case x + width is 30 + 8 = 38, past the 32 wide page. With x=2147483647
    // the same sum would overflow a 32-bit int, and the expected reason is the bad number, not the
    // bounds.
    const Case cases[] = {
        {"", "no common line"},
        {"BMF\x03\x01", "binary"},
        {"<?xml version=\"1.0\"?><font/>", "XML"},
        {"info face=\"Unclosed size=16\n", "unterminated"},
        {"info face\n", "has no value"},
        {"common lineHeight=abc\n", "bad number for lineHeight"},
        {"common lineHeight=99999999999999999999\n", "bad number"},
        {"common lineHeight=20 pages=100000\n", "page count"},
        {"page id=0 file=\"t.png\"\n", "before the common line"},
        {"common lineHeight=20 scaleW=32 scaleH=32 pages=2\npage id=0 file=\"t.png\"\n",
         "page 1 has no file"},
        {"common lineHeight=20 pages=1\npage id=3 file=\"t.png\"\n", "not declared"},
        {"common lineHeight=20 pages=1\npage id=0 file=\"/etc/t.png\"\n", "relative file name"},
        {kHeader + "char x=0\n", "without id"},
        {kHeader + "char id=65 width=-4 height=2\n", "negative size"},
        {kHeader + "char id=65 x=30 y=0 width=8 height=8\n", "outside its page"},
        {kHeader + "char id=65 x=2147483647 width=8 height=8\n", "bad number"},
        {kHeader + "char id=65 width=8 height=8 page=1\n", "unknown page"},
        {kHeader + "kerning first=65 amount=1\n", "without second"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(parseBMFont(c.text, "hostile.fnt")) << c.text;
        // Exactly one line is the rule for a refusal. The assertion is fatal because the next
        // check reads lines[0].
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_TRUE(log.contains("hostile.fnt") && log.contains(c.reason)) << log.lines[0];
    }
}

TEST(BMFont, ToleratesWhatWritersVary) {
    // A byte-order mark, tabs, attributes in another order, unknown tags and a missing final newline.
    std::string text = "\xEF\xBB\xBFinfo\tface=\"Some Face\" size=-16\n" + kHeader +
                       "newtag whatever=1\nchar\tpage=0 xadvance=7 id=66 x=1 y=2 width=3 height=4";
    // The text holds two info lines, as kHeader brings its own. The char line comes last and has
    // no newline, so glyph 'B' (id 66) is found only if an unterminated last line is still parsed.
    std::optional<BMFont> font = parseBMFont(text, "varied.fnt");
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->glyph('B'));
    EXPECT_EQ(font->glyph('B')->xadvance, 7);
    EXPECT_EQ(font->glyph('B')->height, 4);
}
