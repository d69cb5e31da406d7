#pragma once

#include "engine/scene/node.h"

namespace engine {

// The root of what the director shows; its content size is the design size.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
};

}  // namespace engine
