#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/text/bmfont.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A string drawn in a bitmap font, one quad per glyph. Lines break at '\n' and are aligned
// within the widest one; the content size is the widest line by the font's line height times
// the number of lines. The anchor point defaults to the centre. Characters the font lacks are
// skipped. Colour, opacity and brightness are the node's.
class Label : public Node {
public:
    // The font file through the search paths, its pages beside it; nullptr with a log line when
    // the font or one of its pages cannot be loaded.
    static RefPtr<Label> createWithBMFont(const std::string& fontPath, const std::string& text,
                                          TextAlignment alignment = TextAlignment::Left);
    Label(std::shared_ptr<const BMFont> font, std::vector<RefPtr<Texture>> pages);

    // UTF-8 text.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment alignment() const { return alignment_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

private:
    // One glyph to draw: its page, its rectangle in the page and its bottom-left corner in the
    // label's space.
    struct PlacedGlyph {
        int page;
        Rect textureRect;
        Vec2 origin;
    };
    void layOut();

    std::shared_ptr<const BMFont> font_;
    std::vector<RefPtr<Texture>> pages_;
    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace engine
