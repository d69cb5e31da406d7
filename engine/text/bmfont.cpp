/*
 * Turns the text form of a BMFont description into a BMFont and keeps loaded fonts in a
 * process-wide cache. loadBMFont resolves the path, returns the cached font if there is one, and
 * otherwise reads the text and hands it to parseBMFont, which runs a Parser over it. The Parser
 * checks the format, then splits and applies one line at a time, and validates the font only once
 * every line is in. The first failure stops the parse, is logged once with the font's name, and
 * gives the caller no font.
 */
#include "engine/text/bmfont.h"

#include <charconv>
#include <map>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {

namespace {

// 16 MiB, compared with the whole text before any line is split.
constexpr size_t kMaxFileSize = 16 << 20;
// The page count comes from the file and sizes a vector, so it is bounded before the allocation.
constexpr int kMaxPages = 256;
// Every number of a font fits well inside this; it keeps layout arithmetic far from overflow.
constexpr int kMaxMagnitude = 0x1FFFFF;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Both are views into the text being parsed, so they hold only while that text does.
struct Attribute {
    std::string_view key, value;
};

// One line split into its tag and its key=value attributes; values may be quoted and hold spaces.
struct Line {
    std::string_view tag;
    std::vector<Attribute> attributes;

    // With a repeated key the first one wins. The pointer goes into `attributes`, so it is valid
    // only while the line lives and is not added to.
    const std::string_view* find(std::string_view key) const {
        for (const Attribute& attribute : attributes) {
            if (attribute.key == key) return &attribute.value;
        }
        return nullptr;
    }
};

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// Good for one parse: the line counter, the common flag and the font carry over between calls, and
// a successful parse moves the font out. The name is a view, so its owner must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view name) : name_(name) {}

    std::optional<BMFont> parse(std::string_view text) {
        if (!checkFormat(text) || !readLines(text) || !validate()) {
            log("bmfont: %.*s: %s", int(name_.size()), name_.data(), error_.c_str());
            return std::nullopt;
        }
        return std::move(font_);
    }

private:
    bool fail(std::string reason) {
        // Line numbers count from 1; zero means the error belongs to the file as a whole and gets
        // no line prefix. Returns false so that callers can write `return fail(...)`.
        error_ = lineNumber_ > 0 ? "line " + std::to_string(lineNumber_) + ": " + reason : reason;
        return false;
    }

    // Takes the view by reference because it strips a UTF-8 byte order mark, which would otherwise
    // become part of the first tag.
    bool checkFormat(std::string_view& text) {
        if (text.size() > kMaxFileSize) return fail("file too large");
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        if (text.starts_with("BMF"))
            return fail("binary BMFont files are not supported, use the text format");
        if (text.starts_with("<")) return fail("XML BMFont files are not supported, use the text format");
        return true;
    }

    bool readLines(std::string_view text) {
        while (!text.empty()) {
            ++lineNumber_;
            size_t end = text.find('\n');
            std::string_view raw = text.substr(0, end);
            // A last line without a newline has end == npos; the whole rest is then consumed,
            // which ends the loop.
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            // Accepts Windows line endings; a carriage return left in place would stick to the
            // line's last value.
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            Line line;
            if (!split(raw, line) || !apply(line)) return false;
        }
        // Validation comes next and concerns no single line, so its errors must not carry the last
        // line's number.
        lineNumber_ = 0;
        return true;
    }

    // For `page id=0 file="my font.png"` the tag is `page` and the attributes are id → `0` and
    // file → `my font.png`, without the quotes. A blank line gives an empty tag, which apply
    // ignores.
    bool split(std::string_view text, Line& line) {
        size_t i = 0;
        auto skipSpaces = [&] {
            while (i < text.size() && isSpace(text[i])) ++i;
        };
        // Advances the shared index to the first character that ends the word, or to the end of
        // the text, and leaves that character unread for the caller to check.
        auto word = [&](auto isEnd) {
            size_t start = i;
            while (i < text.size() && !isEnd(text[i])) ++i;
            return text.substr(start, i - start);
        };
        skipSpaces();
        line.tag = word(isSpace);
        for (skipSpaces(); i < text.size(); skipSpaces()) {
            std::string_view key = word([](char c) { return c == '=' || isSpace(c); });
            if (i >= text.size() || text[i] != '=')
                return fail("attribute \"" + std::string(key) + "\" has no value");
            ++i;
            std::string_view value;
            if (i < text.size() && text[i] == '"') {
                ++i;
                value = word([](char c) { return c == '"'; });
                // Stopping at the end of the text means no closing quote was found on this line;
                // quoted values cannot span lines.
                if (i >= text.size()) return fail("unterminated quoted value");
                ++i;
            } else {
                value = word(isSpace);
            }
            line.attributes.push_back({key, value});
        }
        return true;
    }

    // Reads a number if the line has the key; a missing key leaves `out` as it is.
    bool readInt(const Line& line, std::string_view key, int& out) {
        const std::string_view* value = line.find(key);
        if (!value) return true;
        int parsed = 0;
        auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), parsed);
        // The end check rejects trailing characters: `12.5` parses as 12 but stops at the dot, so
        // it fails. An empty value fails in from_chars itself.
        if (error != std::errc() || end != value->data() + value->size() || parsed < -kMaxMagnitude ||
            parsed > kMaxMagnitude) {
            return fail("bad number for " + std::string(key) + ": \"" + std::string(*value) + "\"");
        }
        out = parsed;
        return true;
    }

    bool readRequiredInt(const Line& line, std::string_view key, int& out) {
        if (!line.find(key)) return fail(std::string(line.tag) + " line without " + std::string(key));
        return readInt(line, key, out);
    }

    bool apply(const Line& line) {
        if (line.tag == "common") return readCommon(line);
        if (line.tag == "page") return readPage(line);
        if (line.tag == "char") return readChar(line);
        if (line.tag == "kerning") return readKerning(line);
        return true;  // info, chars, kernings and anything newer carry nothing we use
    }

    bool readCommon(const Line& line) {
        int pages = 1;
        if (!readInt(line, "lineHeight", font_.lineHeight) || !readInt(line, "base", font_.base) ||
            !readInt(line, "scaleW", font_.pageWidth) || !readInt(line, "scaleH", font_.pageHeight) ||
            !readInt(line, "pages", pages)) {
            return false;
        }
        if (font_.lineHeight < 0 || font_.pageWidth < 0 || font_.pageHeight < 0) return fail("negative size");
        if (pages < 1 || pages > kMaxPages)
            return fail("page count " + std::to_string(pages) + " out of range");
        // Each page starts with an empty name, which validate later takes to mean that no page
        // line named it. A repeated common line clears the names read so far.
        font_.pages.assign(static_cast<size_t>(pages), std::string());
        sawCommon_ = true;
        return true;
    }

    bool readPage(const Line& line) {
        if (!sawCommon_) return fail("page line before the common line");
        int id = 0;
        if (!readRequiredInt(line, "id", id)) return false;
        const std::string_view* file = line.find("file");
        // Ids count from 0: with pages=2, only 0 and 1 are accepted. This check also guards the
        // index below.
        if (id < 0 || id >= int(font_.pages.size()))
            return fail("page id " + std::to_string(id) + " not declared");
        if (!file || file->empty() || file->front() == '/') return fail("page without a relative file name");
        font_.pages[static_cast<size_t>(id)] = std::string(*file);
        return true;
    }

    bool readChar(const Line& line) {
        int id = 0;
        BMFontGlyph glyph;
        if (!readRequiredInt(line, "id", id) || !readInt(line, "x", glyph.x) ||
            !readInt(line, "y", glyph.y) || !readInt(line, "width", glyph.width) ||
            !readInt(line, "height", glyph.height) || !readInt(line, "xoffset", glyph.xoffset) ||
            !readInt(line, "yoffset", glyph.yoffset) || !readInt(line, "xadvance", glyph.xadvance) ||
            !readInt(line, "page", glyph.page)) {
            return false;
        }
        if (glyph.width < 0 || glyph.height < 0) return fail("glyph with a negative size");
        // BMFont writes id -1 for its "missing character" glyph; we draw nothing for those.
        if (id >= 0 && char32_t(id) <= kMaxCodePoint) font_.glyphs[char32_t(id)] = glyph;
        return true;
    }

    bool readKerning(const Line& line) {
        int first = 0, second = 0, amount = 0;
        if (!readRequiredInt(line, "first", first) || !readRequiredInt(line, "second", second) ||
            !readInt(line, "amount", amount)) {
            return false;
        }
        // Pairs with a negative id are skipped without failing the font. A repeated pair keeps its
        // last amount.
        if (first >= 0 && second >= 0)
            font_.kernings[BMFont::kerningKey(char32_t(first), char32_t(second))] = amount;
        return true;
    }

    // Runs after all lines because a char line may precede the common or page lines its glyph
    // depends on.
    bool validate() {
        if (!sawCommon_) return fail("no common line");
        for (size_t id = 0; id < font_.pages.size(); ++id) {
            if (font_.pages[id].empty()) return fail("page " + std::to_string(id) + " has no file");
        }
        for (const auto& [code, glyph] : font_.glyphs) {
            std::string name = "glyph " + std::to_string(code);
            if (glyph.page < 0 || glyph.page >= int(font_.pages.size()))
                return fail(name + " on an unknown page");
            // The sums cannot overflow, since readInt bounds each number. On a 256-wide page,
            // x=250 with width=10 ends at 260 and is outside.
            bool inside = glyph.x >= 0 && glyph.y >= 0 && glyph.x + glyph.width <= font_.pageWidth &&
                          glyph.y + glyph.height <= font_.pageHeight;
            // A glyph with no area, such as a space, draws no pixels, so its position is not held
            // against it.
            if (!inside && glyph.width > 0 && glyph.height > 0) return fail(name + " lies outside its page");
        }
        return true;
    }

    std::string_view name_;
    std::string error_;
    int lineNumber_ = 0;
    bool sawCommon_ = false;
    BMFont font_;
};

}  // namespace

const BMFontGlyph* BMFont::glyph(char32_t code) const {
    auto found = glyphs.find(code);
    return found == glyphs.end() ? nullptr : &found->second;
}

// A pair with no entry needs no adjustment, so it gives 0.
int BMFont::kerning(char32_t first, char32_t second) const {
    auto found = kernings.find(kerningKey(first, second));
    return found == kernings.end() ? 0 : found->second;
}

std::optional<BMFont> parseBMFont(std::string_view text, std::string_view name) {
    return Parser(name).parse(text);
}

namespace {
// The function-local static is built on first use, so the cache is ready even for a call made
// during static initialization.
std::map<std::string, std::shared_ptr<const BMFont>, std::less<>>& fontCache() {
    static std::map<std::string, std::shared_ptr<const BMFont>, std::less<>> fonts;  // by full path
    return fonts;
}
}  // namespace

std::shared_ptr<const BMFont> loadBMFont(const FileUtils& files, std::string_view path) {
    std::optional<std::string> fullPath = files.fullPath(path);
    if (!fullPath) return nullptr;
    // Keyed by the resolved path, so different relative paths that lead to the same file share one
    // font.
    if (auto found = fontCache().find(*fullPath); found != fontCache().end()) return found->second;
    std::optional<std::string> text = files.readText(path);
    std::optional<BMFont> font = text ? parseBMFont(*text, path) : std::nullopt;
    // A failure is not cached: the next call for this path reads and parses again.
    if (!font) return nullptr;
    auto shared = std::make_shared<const BMFont>(std::move(*font));
    fontCache().emplace(*fullPath, shared);
    return shared;
}

// Drops only the cache's references. Fonts still held by callers live on, and the next load of a
// path reads its file again.
void clearBMFontCache() {
    fontCache().clear();
}

}  // namespace engine
