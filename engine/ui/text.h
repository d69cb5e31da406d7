#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

// A line of text in a bitmap font: the layouts' "text" (the game's text font) and "bmtext"
// (a font of its own). Its content box is the text's size, or a fixed text area in which the
// text wraps. Colour it with setColor.
class Text : public Widget {
public:
    static constexpr const char* kDefaultFont = "fonts/text.fnt";
    static constexpr float kDefaultFontSize = 24;

    // fontSize is the line height in design units; 0 keeps the font's own size.
    static RefPtr<Text> create(const std::string& text = "", const std::string& font = kDefaultFont,
                               float fontSize = kDefaultFontSize);
    Text();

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

private:
    void layOut();

    RefPtr<Node> label_;
    std::string text_;
    std::string font_ = kDefaultFont;
    float fontSize_ = kDefaultFontSize;
    Size area_;
};

}  // namespace engine
