// Spins its object about its own z axis at 350 degrees a second, clockwise as seen by the camera.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace game {

class Rot : public engine::ComponentType<Rot, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "Rot";
    static constexpr float kDegreesPerSecond = -350.0f;

    void update() override;
};

} // namespace game
