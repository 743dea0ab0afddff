// The switch of a light mounted on a weapon: each finger that comes down on the switch turns the
// light on or off. Three kinds: a button whose picture shows the state, a button that slides
// between two places, and a pair of buttons that swap (when `secondButton` is set).
#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/weapon/LightSetttings.h"

namespace game {

class LightsOnOff : public engine::ComponentType<LightsOnOff, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "LightsOnOff";

    // --- in declaration order
    bool isOn = false; // off at start, whatever the scene shows
    engine::Ref<engine::GameObject> button; // the switch's picture; for a sliding switch what slides
    engine::Ref<engine::GameObject> imgLight; // the beam, active while the light is on
    engine::Ref<engine::AudioSource> sound;
    bool inverseButton = false; // button shown while the light is off instead
    engine::Ref<engine::GameObject> secondButton; // the other picture of a two-button switch
    LightSetttings setttings;

    void TurnLight();
    void SecondButton();
    void Move();
    engine::Routine Translate(engine::Transform& gm, engine::Vector3 startPos, engine::Vector3 endPos, float time);

    void start() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    bool disableM = false;
};

} // namespace game
