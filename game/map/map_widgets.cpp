#include "game/map/map_widgets.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "game/shell/base_layer.h"

namespace {

bool isDialog(const engine::RefPtr<engine::Node>& node) {
    return dynamic_cast<const BaseLayer*>(node.get()) != nullptr;
}

}  // namespace

void setWidgetText(const engine::Node* root, const char* name, const std::string& text) {
    if (auto* widget = engine::findWidget<engine::Text>(root, name)) widget->setString(text);
}

bool hasChildWithTag(const engine::Node* node, std::initializer_list<int> tags) {
    if (!node) return false;
    return std::any_of(tags.begin(), tags.end(), [node](int tag) { return node->getChildByTag(tag); });
}

bool hasDialogAbove(const engine::Node* node) {
    if (!node) return false;
    if (std::any_of(node->children().begin(), node->children().end(), isDialog)) return true;
    for (; node->parent(); node = node->parent()) {
        const auto& siblings = node->parent()->children();
        auto self = std::find_if(siblings.begin(), siblings.end(),
                                 [node](const engine::RefPtr<engine::Node>& n) { return n.get() == node; });
        if (self != siblings.end() && std::any_of(self + 1, siblings.end(), isDialog)) return true;
    }
    return false;
}
