// The trigger lever, on the trigger object (tag "tr"): pulled while a press that began on it
// lasts, back to rest when it ends. It turns about z or slides along x; a second trigger, if
// any, turns with it. Firing is the weapon controller's; this only moves the parts.
#pragma once
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class rotateOk : public engine::ComponentType<rotateOk, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "rotateOk";

    // --- in declaration order
    bool isTouching = false; // a press that began on the trigger is not released yet
    bool lockedTouch = false; // a press does not pull; cleared at the end of every motion
    bool isRotateType = true; // the trigger turns; false: it slides
    float animationValue = 18; // pull: degrees (turning) or local units along x (sliding)
    engine::Quaternion rotateTo; // pulled, world
    engine::Quaternion rotateToSecondTr; // the second trigger pulled, world
    engine::Quaternion rotateFrom; // rest, world
    engine::Vector3 startPos; // a sliding trigger pulled
    engine::Vector3 EndPos; // a sliding trigger at rest
    static inline bool isOptions = false; // every trigger lever ignores the pointer
    static void resetClassState() { isOptions = false; }
    static void classFields(engine::FieldVisitor& v) { v.field("isOptions", isOptions); }
    engine::Ref<engine::GameObject> drugiOk; // the second trigger
    float secondTriggerRotation = 0; // degrees

    // Sends the trigger (and the second one) back to rest.
    void FinishHim();
    void DisableTouch(bool setBool);

    engine::Routine RotateObject(engine::Transform& thisTransform, engine::Quaternion startPos, engine::Quaternion endPos,
                                 float time);
    engine::Routine okTranslate(engine::Transform& bullettransform, engine::Vector3 startPos, engine::Vector3 endPos, float time);

    void awake() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;
};

} // namespace game
