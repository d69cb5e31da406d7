#pragma once

#include <string>

#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine {

// Text in a bitmap font: the layouts' "text" (the game's text font) and "bmtext" (a font of its
// own). Its content box is the text's size, with the text centred, or a fixed text area in which
// the text starts at the top and wraps between words into lines of like length. Colour it with setColor. A
// font that cannot be loaded shows nothing (with a log line) but keeps the string.
class Text : public Widget {
public:
    static constexpr const char* kDefaultFont = "fonts/text.fnt";
    static constexpr float kDefaultFontSize = 24;

    // fontSize is the line height in design units; 0 keeps the font's own size.
    static RefPtr<Text> create(const std::string& text = "", const std::string& font = kDefaultFont,
                               float fontSize = kDefaultFontSize);
    explicit Text(const std::string& font = kDefaultFont, float fontSize = kDefaultFontSize);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setFontFile(const std::string& font);
    const std::string& fontFile() const { return font_; }
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }
    // The text wraps to the area's width and the content box stays the area; an empty size
    // makes the box follow the text again.
    void setTextAreaSize(Size size);
    Size textAreaSize() const { return area_; }
    // Where a text area's lines sit across it: at its left (the default), centre or right.
    void setAlignment(TextAlignment alignment);
    TextAlignment alignment() const { return alignment_; }
    // What draws the text (wrapped lines included); nullptr when the font is missing.
    Label* label() const { return label_.get(); }

private:
    bool hasArea() const { return area_.width > 0 || area_.height > 0; }
    void loadFont();
    void layOut();
    // The text with line breaks where a line would pass `width` (a word too long stays whole).
    std::string wrapped(float width);
    // Wrapped to the narrowest width that needs no more lines than `width` does, so that a
    // last line is not left with a word or two.
    std::string balanced(float width);
    float measure(const std::string& line);

    RefPtr<Label> label_;
    std::string text_;
    std::string font_ = kDefaultFont;
    float fontSize_ = kDefaultFontSize;
    Size area_;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace engine
