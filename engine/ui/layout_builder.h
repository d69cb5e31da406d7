#pragma once

#include "engine/base/ref.h"
#include "engine/ui/layout_data.h"

namespace engine {

class Node;

// A fresh node tree for a parsed layout: each node of the class its type names (Node, Sprite,
// ImageView, Button, Text, LoadingBar, Panel), set up as the data says. A picture that cannot be
// found leaves its node empty but in the tree, with a log line.
RefPtr<Node> buildLayoutNode(const LayoutNodeData& data);

}  // namespace engine
