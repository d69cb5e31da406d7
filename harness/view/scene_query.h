#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"

class BaseLayer;

// Looking at the running scene the way a player sees it: in drawing order, hidden subtrees left
// out, dialogs (BaseLayer) from the highest down.
namespace sim {

// Calls fn on root and every node under it in drawing order (what is drawn last comes last).
// With shownOnly, a hidden node and everything under it are skipped.
void forEachInDrawingOrder(engine::Node& root, bool shownOnly, const std::function<void(engine::Node&)>& fn);

// The node's C++ class, demangled ("MainHomeScene").
std::string className(const engine::Node& node);

// The dialogs under root, in drawing order (the highest last); all of them, or the shown ones.
std::vector<BaseLayer*> dialogsOf(engine::Node& root, bool shownOnly = false);

// The topmost shown node named `name`: the one drawn last in the highest shown dialog that has
// one, else the one drawn last in the whole of root; nullptr when none is shown.
engine::Node* findShownNode(engine::Node& root, const std::string& name);

// The centre of the node's content box in design coordinates.
engine::Vec2 centreOf(const engine::Node& node);

// The first node under root (root included), depth first, that is a T.
template <class T>
T* findNodeOfClass(engine::Node& root) {
    if (auto* found = dynamic_cast<T*>(&root)) return found;
    for (const engine::RefPtr<engine::Node>& child : root.children()) {
        if (T* found = findNodeOfClass<T>(*child)) return found;
    }
    return nullptr;
}

}  // namespace sim
