// A grip safety the hand must hold in, on its own object under the gun's pivot: while it is out
// the weapon's trigger does nothing. Held in, it is drawn turned in about its pin.
#pragma once
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Prebacaj;
class rotateOk;

class GripSafety : public engine::ComponentType<GripSafety, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "GripSafety";

    float angle = 4; // degrees it turns in about its pin when held
    // How it is held, from the "grip safety" option: 0 by the hand that holds the gun, so it is in
    // whenever the trigger is pulled (one finger plays); 1 only by a press held on the back
    // strap (this object's collider) or the mouse's secondary button held; then the scene tracks
    // a second finger, so one finger pulls the trigger (or holds FIRE) while another holds the strap.
    int heldBy = 0;
    bool held = false; // in this frame

    void start() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    bool pressedByHand() const;
    void turn(bool in);

    engine::Ref<Prebacaj> weapon_;
    engine::Ref<rotateOk> lever_;
    engine::Quaternion rest_;
    bool drawnIn_ = false;
    int optionChanges_ = -1;
};

} // namespace game
