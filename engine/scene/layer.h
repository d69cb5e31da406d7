#pragma once

#include "engine/scene/node.h"

namespace engine {

// A node as large as the design size: screens and dialogs are layers.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    Layer();
};

}  // namespace engine
