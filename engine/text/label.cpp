/*
 * Turns a string into positioned glyph quads. The factory resolves the font and its page textures,
 * then sets the text; each change of text or alignment rebuilds the whole glyph list, and drawing
 * only walks that list. A label constructed directly therefore has no glyphs or content size from
 * its text until the text or alignment is set. Positions are in the label's space with y up, while
 * the font's offsets run down from the top of a line.
 */
#include "engine/text/label.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

// The code points of UTF-8 text; a malformed sequence gives one replacement character per byte.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> codes;
    // The callee advances `at`, so the loop has no increment of its own. The engine:: prefix is
    // needed because this function hides the one of the same name.
    for (size_t at = 0; at < text.size();) codes.push_back(engine::decodeUtf8(text, at));
    return codes;
}

// The text split at '\n'.
std::vector<std::vector<char32_t>> splitLines(const std::vector<char32_t>& codes) {
    // Starting with one line keeps back() valid and gives empty text the height of one line; "a\n"
    // gives two.
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t code : codes) {
        if (code == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(code);
        }
    }
    return lines;
}

}  // namespace

RefPtr<Label> Label::createWithBMFont(const std::string& fontPath, const std::string& text,
                                      TextAlignment alignment) {
    Director& director = Director::instance();
    std::shared_ptr<const BMFont> font = loadBMFont(director.fileUtils(), fontPath);
    if (!font) return nullptr;
    std::string folder = FileUtils::directoryOf(fontPath);
    std::vector<RefPtr<Texture>> pages;
    for (const std::string& page : font->pages) {
        RefPtr<Texture> texture = director.textureCache().get(folder.empty() ? page : folder + "/" + page);
        if (!texture) {
            log("label: font %s has no page %s", fontPath.c_str(), page.c_str());
            return nullptr;
        }
        pages.push_back(texture);
    }
    auto label = make<Label>(std::move(font), std::move(pages));
    // Set directly, not through setAlignment(), so that the layout runs once, in setString().
    label->alignment_ = alignment;
    label->setString(text);
    return label;
}

Label::Label(std::shared_ptr<const BMFont> font, std::vector<RefPtr<Texture>> pages)
    : font_(std::move(font)), pages_(std::move(pages)) {
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(const std::string& text) {
    text_ = text;
    layOut();
}

void Label::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    layOut();
}

void Label::layOut() {
    std::vector<std::vector<char32_t>> lines = splitLines(decodeUtf8(text_));
    // Must add up advances and kernings exactly as the placing loop below does, or centred and
    // right-aligned lines shift.
    auto lineWidth = [this](const std::vector<char32_t>& line) {
        float width = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            const BMFontGlyph* glyph = font_->glyph(line[i]);
            if (glyph) width += float(glyph->xadvance + (i > 0 ? font_->kerning(line[i - 1], line[i]) : 0));
        }
        return width;
    };
    float width = 0;
    for (const auto& line : lines) width = std::max(width, lineWidth(line));
    float lineHeight = float(font_->lineHeight);
    setContentSize({width, lineHeight * float(lines.size())});

    glyphs_.clear();
    // The share of a line's spare width put on its left: a line of 60 in a label of 100 starts at
    // 0, 20 or 40.
    float alignShare = alignment_ == TextAlignment::Left ? 0 : alignment_ == TextAlignment::Center ? 0.5f : 1;
    float top = contentSize().height;
    for (const auto& line : lines) {
        float penX = (width - lineWidth(line)) * alignShare;
        for (size_t i = 0; i < line.size(); ++i) {
            const BMFontGlyph* glyph = font_->glyph(line[i]);
            if (!glyph) continue;
            if (i > 0) penX += float(font_->kerning(line[i - 1], line[i]));
            // A glyph with an empty rectangle gets no quad but still moves the pen.
            if (glyph->width > 0 && glyph->height > 0) {
                glyphs_.push_back(
                    {glyph->page,
                     Rect(float(glyph->x), float(glyph->y), float(glyph->width), float(glyph->height)),
                     {penX + float(glyph->xoffset), top - float(glyph->yoffset + glyph->height)}});
            }
            penX += float(glyph->xadvance);
        }
        top -= lineHeight;
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    for (const PlacedGlyph& glyph : glyphs_) {
        Quad quad;
        // The index relies on pages_ holding one texture per page of the font, in page id order.
        quad.texture = pages_[size_t(glyph.page)].get();
        quad.textureRect = glyph.textureRect;
        quad.transform = world * AffineTransform::translation(glyph.origin.x, glyph.origin.y);
        // Colour and brightness are read at each draw, so changing them needs no new layout.
        quad.color = color();
        quad.opacity = opacity;
        quad.brightness = brightness();
        renderer.drawQuad(quad);
    }
}

}  // namespace engine
