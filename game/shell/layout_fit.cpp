/*
 * Fits layout nodes to a screen's height and closes the gap between a caption and its text.
 */
#include "game/shell/layout_fit.h"

#include "engine/scene/node.h"

void fitLayoutVertically(engine::Node* root, float height) {
    if (!root) return;
    for (const engine::RefPtr<engine::Node>& child : root->children()) fitNodeVertically(child.get(), height);
}

void fitNodeVertically(engine::Node* node, float height) {
    // A height of 1920 gives 1.5, so y 400 becomes 600. It multiplies the current values, so
    // fitting a node twice compounds.
    const float factor = height / 1280;
    node->setPosition(node->position().x, node->position().y * factor);
    node->setScale(node->scaleX() * factor, node->scaleY() * factor);
}

void joinOnOneLine(engine::Node* caption, engine::Node* after) {
    if (!caption || !after) return;
    auto width = [](const engine::Node* node) { return node->contentSize().width * node->scaleX(); };
    auto left = [&](const engine::Node* node) {
        return node->position().x - width(node) * node->anchorPoint().x;
    };
    float space = caption->contentSize().height * caption->scaleY() * 0.3f;
    // Takes the caption to be on the left. With left edges 0 and 300, widths 100 and 50 and a
    // space of 12, the centre is 175, the caption starts at 94 and the text at 206.
    float centre = (left(caption) + left(after) + width(after)) / 2;
    float start = centre - (width(caption) + space + width(after)) / 2;
    caption->setPosition(start + width(caption) * caption->anchorPoint().x, caption->position().y);
    float afterStart = start + width(caption) + space;
    after->setPosition(afterStart + width(after) * after->anchorPoint().x, after->position().y);
}
