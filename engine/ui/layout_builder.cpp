/*
 * Builds live nodes from parsed layout data, one node for each entry. buildLayoutNode has makeNode
 * pick the class and fill in what is particular to it, such as a picture, text or percent, then
 * applyCommon sets what the entries share, and last the children are built the same way and added.
 * Optional values are applied only when present, so what a class sets in its constructor survives.
 */
#include "engine/ui/layout_builder.h"

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

struct Picture {
    std::string name;
    TextureType type;
};

// A frame name wins over an image file; nullopt means that the entry names no picture.
std::optional<Picture> pictureOf(const LayoutNodeData& data) {
    if (!data.frame.empty()) return Picture{data.frame, TextureType::Frame};
    if (!data.image.empty()) return Picture{data.image, TextureType::File};
    return std::nullopt;
}

// Widgets show their picture stretched over a given size.
template <class W>
RefPtr<W> pictureWidget(const LayoutNodeData& data) {
    auto widget = make<W>();
    if (data.size) widget->setContentSize(*data.size);
    if (auto picture = pictureOf(data)) widget->loadTexture(picture->name, picture->type);
    return widget;
}

RefPtr<Node> makeSprite(const LayoutNodeData& data) {
    auto sprite = make<Sprite>();
    auto picture = pictureOf(data);
    // Without a picture the && stops before the load, so loaded is false and the given size
    // applies. A sprite whose picture did load ignores data.size.
    bool loaded = picture && (picture->type == TextureType::Frame ? sprite->initWithFrameName(picture->name)
                                                                  : sprite->initWithFile(picture->name));
    if (!loaded && data.size) sprite->setContentSize(*data.size);
    return sprite;
}

RefPtr<Node> makeText(const LayoutNodeData& data) {
    // The default font and size are for plain text only. A bitmap text without them gets an empty
    // font name and size 0.
    bool bitmap = data.type == LayoutNodeType::BMText;
    std::string font = !data.font.empty() ? data.font : bitmap ? "" : Text::kDefaultFont;
    float size = data.fontSize > 0 ? data.fontSize : bitmap ? 0 : Text::kDefaultFontSize;
    auto text = Text::create(data.text, font, size);
    if (data.size) text->setTextAreaSize(*data.size);
    return text;
}

RefPtr<Node> makeNode(const LayoutNodeData& data) {
    switch (data.type) {
        case LayoutNodeType::Node: {
            auto node = Node::create();
            if (data.size) node->setContentSize(*data.size);
            return node;
        }
        case LayoutNodeType::Sprite:
            return makeSprite(data);
        case LayoutNodeType::Image:
            return pictureWidget<ImageView>(data);
        case LayoutNodeType::Button:
            return pictureWidget<Button>(data);
        case LayoutNodeType::Progress: {
            auto bar = pictureWidget<LoadingBar>(data);
            bar->setPercent(data.percent);
            return bar;
        }
        case LayoutNodeType::Panel:
            return pictureWidget<Panel>(data);
        case LayoutNodeType::Text:
        case LayoutNodeType::BMText:
            return makeText(data);
    }
    // Reached only by a type that has no case above; buildLayoutNode dereferences the result
    // without a check, so a plain node stands in.
    return Node::create();
}

void applyCommon(Node& node, const LayoutNodeData& data) {
    node.setName(data.name);
    node.setTag(data.tag);
    node.setPosition(data.position);
    // Left alone when absent: buttons and image views then keep the centre anchor from their
    // constructors.
    if (data.anchor) node.setAnchorPoint(*data.anchor);
    node.setScale(data.scale.x, data.scale.y);
    node.setRotation(data.rotation);
    node.setVisible(data.visible);
    node.setOpacity(data.opacity);
    node.setColor(data.color);
    node.setBrightness(data.brightness);
    if (auto* widget = dynamic_cast<Widget*>(&node); widget && data.touchEnabled)
        widget->setTouchEnabled(*data.touchEnabled);
}

}  // namespace

RefPtr<Node> buildLayoutNode(const LayoutNodeData& data) {
    RefPtr<Node> node = makeNode(data);
    applyCommon(*node, data);
    for (const LayoutNodeData& child : data.children) node->addChild(buildLayoutNode(child));
    return node;
}

}  // namespace engine
