// The fire-mode selector lever, on the object tagged "rate of fire": a tap on it (or the HUD's
// rate-of-fire button) moves it to its next position, shows "LOCK", "SEMI", "BURST" or "AUTO" and
// sets the weapon's mode of fire. On an AK-47 the safe position also shortens the handle's travel.
#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Text.h"

namespace game {

class Prebacaj;
class Repertir;

class FireRate : public engine::ComponentType<FireRate, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "FireRate";

    // --- in declaration order
    bool isRotationType = true; // the lever turns; false: it slides
    int numberOfPos = 2; // positions of a turning lever: 2 or 3; of a sliding one: 2, or 4 with SEMI and BURST
    float rotateValue = 20; // kept for the scene data; no switch reads it
    bool isAk47 = false; // the safe position limits the charging handle
    float AkHorLimitValue = 1; // how much the safe position shortens the handle's travel
    bool isTranslateType = false;
    engine::Vector3 startTrans; // fire position of a sliding lever; the lever's own when zero
    engine::Vector3 endTrans; // safe position of a sliding lever
    // A four-position sliding lever's SEMI and BURST stops, between safe and AUTO: a tap steps it
    // from LOCK to SEMI, BURST and AUTO, and from AUTO back to LOCK.
    engine::Vector3 semiTrans;
    engine::Vector3 burstTrans;

    // Switches to the next position, then holds off taps for 0.4 s.
    void SetMode();
    void SetModeRotation();
    void SetModeTranslate();

    engine::Routine Translate(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time);
    engine::Routine RotateObject(engine::Transform& thisTransform, engine::Quaternion startPos, engine::Quaternion endPos,
                                 float time);
    engine::Routine DisableClick();

    int currentMode() const { return mode; }
    bool clickDisabled() const { return isDisabled; }
    // Back to the values of a fresh run.
    static void resetClassState() {
        isOptions = false;
        mhorizontalLimit = 0;
    }
    static void classFields(engine::FieldVisitor& v) {
        v.field("mhorizontalLimit", mhorizontalLimit);
        v.field("isOptions", isOptions);
    }

    void start() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    void DisableTouch(bool setBool);
    // Turns the lever to `degrees` about z, shows `status` and sets the weapon's mode.
    void turnTo(float degrees, std::string_view status, int newMode, int modeOfFire);
    void showStatus(std::string_view status);
    std::string_view fireStatus() const; // "SEMI", "BURST" or "AUTO" by setMode; empty otherwise
    void slideTo(engine::Vector3 to, std::string_view status, int newMode, int modeOfFire);
    void limitHandle(bool safe);

    float halfFromRotate = 0;
    static inline float mhorizontalLimit = 0; // the handle's travel at start
    engine::Ref<Repertir> repertir;
    engine::Ref<Prebacaj> prebacaj;
    int mode = 0;
    engine::Ref<engine::AudioSource> sound;
    engine::Quaternion rotateTo;
    engine::Quaternion rotateFrom;
    static inline bool isOptions = false; // taps on every lever are ignored
    float pos1 = 0, pos2 = 0, pos3 = 0; // lever angles, degrees about z
    int setMode = 0; // the mode when the lever is not safe: 2 or 3
    bool isDisabled = false; // click guard
    engine::Ref<engine::Text> rateStatusText;
};

} // namespace game
