// Outside text made safe to quote, and the conversions to and from a Java VM's UTF-16.
#include "engine/base/utf8.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/support/log_capture.h"

namespace {

TEST(Printable, ControlCharactersAndBytesThatAreNotUtf8BecomeEscapes) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"level12.tmx", "level12.tmx"},
        {"prix.été ✓ 🍓", "prix.été ✓ 🍓"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1B]0;owned\\x07\\x1B[2J"},  // a terminal's title, a cleared screen
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7F"},
        {"\xc2\x9b"
         "2J",
         "\\u009B2J"},                        // a C1 control, as UTF-8
        {"\xff\xfe", "\\xFF\\xFE"},           // not UTF-8
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate, as modified UTF-8 writes it
        {"\xc0\xaf", "\\xC0\\xAF"},           // an overlong '/'
        {"cut \xe2\x9c", "cut \\xE2\\x9C"},   // a sequence cut short
        {"\xef\xbf\xbd", "\xef\xbf\xbd"},     // U+FFFD itself stays
    };
    for (const auto& c : cases) EXPECT_EQ(engine::printable(c.text), c.shown) << c.shown;
    EXPECT_EQ(engine::printable(std::string(50000, 'a')), std::string(400, 'a') + "... (50000 bytes)");
}

TEST(Printable, EveryLogLineIsEscaped) {
    LogCapture log;
    engine::log("cannot read \"%s\"", "\x1b[2Jhello\nworld");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "cannot read \"\\x1B[2Jhello\\nworld\"");
}

TEST(Utf16, ConversionsBothWaysWithAStandInForWhatIsNotText) {
    EXPECT_EQ(engine::utf16FromUtf8("é✓🍓"), u"é✓🍓");
    EXPECT_EQ(engine::utf8FromUtf16(u"é✓🍓"), "é✓🍓");
    EXPECT_EQ(engine::utf16FromUtf8("broken.\xff\xc3"), u"broken.\xfffd\xfffd");
    const std::u16string lone[] = {std::u16string(u"a") + char16_t(0xD83C) + u"b",
                                   std::u16string(u"a") + char16_t(0xDF53) + u"b",
                                   std::u16string(u"a") + char16_t(0xDF53) + char16_t(0xD83C) + u"b"};
    EXPECT_EQ(engine::utf8FromUtf16(lone[0]),
              "a\xef\xbf\xbd"
              "b");
    EXPECT_EQ(engine::utf8FromUtf16(lone[1]),
              "a\xef\xbf\xbd"
              "b");
    EXPECT_EQ(engine::utf8FromUtf16(lone[2]),
              "a\xef\xbf\xbd\xef\xbf\xbd"
              "b");
    EXPECT_EQ(engine::utf8FromUtf16(std::u16string(u"nul") + char16_t(0) + u"x"), std::string("nul\0x", 5));
}

}  // namespace
