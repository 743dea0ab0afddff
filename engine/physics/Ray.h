// A ray in world space: an origin and a unit direction.
#pragma once
#include "engine/core/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 at(float distance) const { return origin + direction * distance; }
};

} // namespace engine
