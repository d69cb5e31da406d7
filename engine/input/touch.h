#pragma once

#include "engine/base/geometry.h"

namespace engine {

// One finger on the screen, in design coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace engine
