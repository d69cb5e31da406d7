#include "game/shell/layout_fit.h"

#include "engine/scene/node.h"

void fitLayoutVertically(engine::Node* root, float height) {
    if (!root) return;
    const float factor = height / 1280;
    for (const engine::RefPtr<engine::Node>& child : root->children()) {
        child->setPosition(child->position().x, child->position().y * factor);
        child->setScale(child->scaleX() * factor, child->scaleY() * factor);
    }
}
