/*
 * Multiplies y and both scales by one factor, so a second call compounds: at height 1600 a y of
 * 400 becomes 500, then 625.
 */
#include "game/shell/layout_fit.h"

#include "engine/scene/node.h"

void fitLayoutVertically(engine::Node* root, float height) {
    if (!root) return;
    for (const engine::RefPtr<engine::Node>& child : root->children()) fitNodeVertically(child.get(), height);
}

void fitNodeVertically(engine::Node* node, float height) {
    const float factor = height / 1280;
    node->setPosition(node->position().x, node->position().y * factor);
    node->setScale(node->scaleX() * factor, node->scaleY() * factor);
}
