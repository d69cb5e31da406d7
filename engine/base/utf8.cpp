/*
 * Converts text between UTF-8, code points and UTF-16, and escapes it for quoting. utf16FromUtf8
 * and printable walk their input with decodeUtf8, which moves `at` on by at least one byte even on
 * bad input, so their loops end. utf8FromUtf16 pairs surrogates itself and writes through
 * appendUtf8.
 */
#include "engine/base/utf8.h"

#include <cstdio>

namespace engine {

namespace {

// The length of the sequence a lead byte starts; 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards only code points past
    // U+10FFFF, so both ranges fall through to 0.
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

// The smallest code point a sequence of each length may carry: shorter forms are overlong.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

bool isSurrogate(char32_t code) {
    return code >= 0xD800 && code < 0xE000;
}

bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// A byte that is no character is \xNN; a control character \n, \t, \r, \xNN or \uNNNN.
void appendEscape(std::string& out, char32_t code, bool byte) {
    if (code == '\n' || code == '\t' || code == '\r') {
        out += code == '\n' ? "\\n" : code == '\t' ? "\\t" : "\\r";
        return;
    }
    char text[8];
    std::snprintf(text, sizeof text, byte || code < 0x80 ? "\\x%02X" : "\\u%04X",
                  static_cast<unsigned>(code));
    out += text;
}

}  // namespace

// `at` must be below text.size(), as the first byte is read unchecked. A failure at any point
// steps over the lead byte alone, so the bytes after it are tried again as leads.
char32_t decodeUtf8(std::string_view text, size_t& at) {
    auto lead = static_cast<unsigned char>(text[at]);
    int length = sequenceLength(lead);
    if (length == 0 || at + length > text.size()) return ++at, kReplacementCharacter;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. C3 A9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return ++at, kReplacementCharacter;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < kSmallest[length] || code > 0x10FFFF || isSurrogate(code)) return ++at, kReplacementCharacter;
    at += length;
    return code;
}

// Takes a code point that is no surrogate and not past U+10FFFF; neither is checked here.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    for (size_t at = 0; at < text.size();) {
        char32_t code = decodeUtf8(text, at);
        if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            // U+1F600 less 0x10000 is 0xF600: its top ten bits give 0xD83D, its low ten 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        bool high = code >= 0xD800 && code < 0xDC00;
        bool lowNext = at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000;
        if (high && lowNext) {
            // ++at consumes the low half too, so the loop does not meet it again as a lone
            // surrogate.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
        } else if (isSurrogate(code)) {
            code = kReplacementCharacter;
        }
        appendUtf8(out, code);
    }
    return out;
}

std::string printable(std::string_view text, size_t limit) {
    std::string out;
    size_t at = 0;
    // The limit is tested only between characters, so one that starts before it is kept whole.
    while (at < text.size() && at < limit) {
        size_t start = at;
        char32_t code = decodeUtf8(text, at);
        // A genuine U+FFFD in the text is three bytes long, so a one-byte step marks a failed
        // decode.
        if (code == kReplacementCharacter && at == start + 1) {
            appendEscape(out, static_cast<unsigned char>(text[start]), true);
        } else if (isControl(code)) {
            appendEscape(out, code, false);
        } else {
            out.append(text.substr(start, at - start));
        }
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
