/*
 * Looks up a text by name below a root and dialogs by tag among direct children; a null node
 * counts as having none.
 */
#include "game/map/map_widgets.h"

#include <algorithm>

#include "engine/ui/text.h"

void setWidgetText(const engine::Node* root, const char* name, const std::string& text) {
    if (auto* widget = engine::findWidget<engine::Text>(root, name)) widget->setString(text);
}

bool hasChildWithTag(const engine::Node* node, std::initializer_list<int> tags) {
    if (!node) return false;
    return std::any_of(tags.begin(), tags.end(), [node](int tag) { return node->getChildByTag(tag); });
}
