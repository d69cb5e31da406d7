/*
 * Walks a node tree in drawing order and answers questions about it. The one recursive walk
 * carries the rest: dialogs are gathered in the order it meets them, and a search by name keeps
 * the last match, which is the one drawn on top. Lookup by name joins both, trying dialogs from
 * the highest down before the whole tree.
 */
#include "harness/view/scene_query.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "game/shell/base_layer.h"

namespace sim {

void forEachInDrawingOrder(engine::Node& root, bool shownOnly, const std::function<void(engine::Node&)>& fn) {
    if (shownOnly && !root.isVisible()) return;
    const auto& children = root.children();
    size_t i = 0;
    // Counts on children being sorted by z order: with -1, 0 and 5, the first is visited before
    // the parent and the other two after it. The callback must not add or remove children, as the
    // loops index the live list.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        forEachInDrawingOrder(*children[i], shownOnly, fn);
    fn(root);
    for (; i < children.size(); ++i) forEachInDrawingOrder(*children[i], shownOnly, fn);
}

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. If it fails, the mangled
    // name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : mangled;
}

std::vector<BaseLayer*> dialogsOf(engine::Node& root, bool shownOnly) {
    std::vector<BaseLayer*> dialogs;
    forEachInDrawingOrder(root, shownOnly, [&](engine::Node& node) {
        if (auto* dialog = dynamic_cast<BaseLayer*>(&node)) dialogs.push_back(dialog);
    });
    return dialogs;
}

namespace {

engine::Node* lastShownNamed(engine::Node& root, const std::string& name) {
    engine::Node* found = nullptr;
    forEachInDrawingOrder(root, true, [&](engine::Node& node) {
        // Each later match replaces the earlier one, so the topmost wins.
        if (node.name() == name) found = &node;
    });
    return found;
}

}  // namespace

engine::Node* findShownNode(engine::Node& root, const std::string& name) {
    std::vector<BaseLayer*> dialogs = dialogsOf(root, true);
    for (auto dialog = dialogs.rbegin(); dialog != dialogs.rend(); ++dialog) {
        if (engine::Node* found = lastShownNamed(**dialog, name)) return found;
    }
    return lastShownNamed(root, name);
}

engine::Vec2 centreOf(const engine::Node& node) {
    engine::Size size = node.contentSize();
    // The point is in the node's own space, so a 100 by 40 box gives (50, 20) before conversion.
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace sim
