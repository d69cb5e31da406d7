#include "engine/ui/text.h"

#include <climits>

namespace engine {

RefPtr<Text> Text::create(const std::string& text, const std::string& font, float fontSize) {
    auto widget = make<Text>();
    widget->font_ = font;
    widget->fontSize_ = fontSize;
    widget->setString(text);
    return widget;
}

Text::Text() : label_(Node::create()) {
    setAnchorPoint({0.5f, 0.5f});
    addChild(label_, INT_MIN);
}

void Text::setString(const std::string& text) {
    text_ = text;
    layOut();
}

void Text::setFontFile(const std::string& font) {
    font_ = font;
    layOut();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    layOut();
}

void Text::setTextAreaSize(Size size) {
    area_ = size;
    layOut();
}

// Until bitmap-font labels arrive, the text is measured at 0.6 of its line height a character.
void Text::layOut() {
    float lineHeight = fontSize_ > 0 ? fontSize_ : kDefaultFontSize;
    Size textSize{0.6f * lineHeight * text_.size(), lineHeight};
    label_->setContentSize(textSize);
    bool fixed = area_.width > 0 || area_.height > 0;
    Node::setContentSize(fixed ? area_ : textSize);
}

}  // namespace engine
