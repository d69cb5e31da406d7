/*
 * Draws its text through one child label and keeps that label in step with the string, font, size,
 * area and alignment. Each setter stores its value and runs layOut, which rebuilds scale, line
 * breaks, box and position from the stored fields, so the setters work in any order.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <climits>
#include <sstream>

namespace engine {

RefPtr<Text> Text::create(const std::string& text, const std::string& font, float fontSize) {
    auto widget = make<Text>(font, fontSize);
    widget->setString(text);
    return widget;
}

Text::Text(const std::string& font, float fontSize) : font_(font), fontSize_(fontSize) {
    setAnchorPoint({0.5f, 0.5f});
    loadFont();
}

void Text::setString(const std::string& text) {
    text_ = text;
    layOut();
}

void Text::setFontFile(const std::string& font) {
    font_ = font;
    loadFont();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    layOut();
}

void Text::setTextAreaSize(Size size) {
    area_ = size;
    layOut();
}

void Text::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    layOut();
}

void Text::loadFont() {
    // The old label goes first, or two would draw at once.
    if (label_) removeChild(label_.get());
    label_ = Label::createWithBMFont(font_, "");
    if (label_) addChild(label_, INT_MIN);
    layOut();
}

void Text::layOut() {
    if (!label_) return Node::setContentSize(hasArea() ? area_ : Size{});
    // The emptied label's height serves as the height of one line. The scale must be set before
    // balanced runs, because measure multiplies by it: size 24 over a line height of 48 gives 0.5.
    label_->setString("");
    float lineHeight = label_->contentSize().height;
    label_->setScale(fontSize_ > 0 && lineHeight > 0 ? fontSize_ / lineHeight : 1);
    label_->setString(hasArea() ? balanced(area_.width) : text_);
    label_->setAlignment(alignment_);

    Size text = label_->contentSize();
    text = {text.width * label_->scaleX(), text.height * label_->scaleY()};
    // Calls Node directly, since a size passed to Widget::setContentSize counts as fixed by the
    // caller.
    Node::setContentSize(hasArea() ? area_ : text);
    float across = alignment_ == TextAlignment::Center ? 0.5f : alignment_ == TextAlignment::Right ? 1 : 0;
    // Anchor and position share the same fraction: right-aligned in a 200 by 100 area, the label's
    // top right corner sits at (200, 100).
    label_->setAnchorPoint(hasArea() ? Vec2{across, 1} : Vec2{0.5f, 0.5f});
    label_->setPosition(hasArea() ? Vec2{across * area_.width, area_.height}
                                  : Vec2{text.width / 2, text.height / 2});
}

// Overwrites the label's string, so layOut sets the final one after wrapping.
float Text::measure(const std::string& line) {
    label_->setString(line);
    return label_->contentSize().width * label_->scaleX();
}

std::string Text::wrapped(float width) {
    std::string result;
    std::istringstream paragraphs(text_);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        if (!result.empty()) result += '\n';
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            std::string longer = line.empty() ? word : line + ' ' + word;
            // The empty check lets a word wider than the area start a line without a blank one
            // before it.
            if (!line.empty() && measure(longer) > width) {
                result += line + '\n';
                line = word;
            } else {
                line = longer;
            }
        }
        result += line;
    }
    return result;
}

std::string Text::balanced(float width) {
    auto lines = [&](float w) {
        std::string text = wrapped(w);
        // Counts breaks, one fewer than lines, which is enough for comparing.
        return std::count(text.begin(), text.end(), '\n');
    };
    const auto most = lines(width);
    // Greedy wrapping needs no fewer lines at a smaller width, so halve the gap between a width
    // that needs more lines and one that does not.
    float tooNarrow = 0;
    // `width` always holds a width that needs no extra lines. From 300 the first try is 150; if
    // that needs more lines, the next is 225.
    while (width - tooNarrow > 1) {
        float middle = (tooNarrow + width) / 2;
        (lines(middle) > most ? tooNarrow : width) = middle;
    }
    return wrapped(width);
}

}  // namespace engine
