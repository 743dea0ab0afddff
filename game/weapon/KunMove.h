// A weapon part with two poses that a tap switches: a folding stock that turns, a sliding stock
// or dust cover, or a stock drawn as an animated sprite that can put the weapon on safe and cut
// the charging handle's travel while it is switched on. Each switch plays a sound, moves the part
// and plays the feedback of the part's button, then refuses taps for 0.4 s.
#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/weapon/ItemRotaionValues.h"
#include "game/weapon/Type.h"

namespace game {

class Prebacaj;
class Repertir;

class KunMove : public engine::ComponentType<KunMove, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "KunMove";

    // --- in declaration order
    engine::Ref<engine::GameObject> dugme; // the part's button
    engine::Ref<engine::GameObject> item1; // what moves
    engine::Vector3 startPos1; // first pose of a sliding part (local)
    engine::Vector3 endPos1; // second pose
    bool playSoundSet2 = false; // "sounds/kundak open2" and "sounds/kundak close2" instead
    bool isOn1 = false; // switched once at set-up: the scene starts in the second pose
    bool isRotationType = false; // turns (true) or slides (false)
    Type setttings;
    ItemRotaionValues rotation;

    // Switches between the two poses; a pose other than 0 or 1 does nothing.
    void ObjectOne();

    // The timed motions and small routines of the part and its button.
    engine::Routine Animate();
    engine::Routine MoveObject(engine::Transform& thisTransform, engine::Vector3 startPos, engine::Vector3 endPos, float time);
    engine::Routine Translate(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time);
    engine::Routine Scale(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time);
    engine::Routine Rotate(engine::Transform& objz, engine::Quaternion startPos, engine::Quaternion endPos, float time);
    engine::Routine OnOff();
    engine::Routine DisableClick();

    bool clickDisabled() const { return disableM; }
    int pose() const { return isRotationType ? currentPosRotate : currentPosMove; }
    int savedModeOfFire() const { return lastModeOfFire; }
    // A safe-making sprite part switched on: the weapon is on safe until it is switched off.
    bool holdsSafe() const { return setttings.isSprite && rotation.affectFireing && !setttings.onOffValue; }
    static float fullHandleTravel() { return mhorizontalLimit; }
    // Back to the values of a fresh run, for tests.
    static void resetClassState() { mhorizontalLimit = 0; }
    static void classFields(engine::FieldVisitor& v) { v.field("mhorizontalLimit", mhorizontalLimit); }

    void start() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    template <class Part, class BeforeBlink>
    friend engine::Routine buttonFeedback(Part*, BeforeBlink);

    void switchPart(int& pose);
    void stockStep();
    engine::AudioSource& openSound() const;
    engine::AudioSource& closeSound() const;

    engine::Ref<engine::AudioSource> kundakOpenAudio;
    engine::Ref<engine::AudioSource> kundakCloseAudio;
    engine::Ref<engine::AudioSource> kundakOpenAudio2;
    engine::Ref<engine::AudioSource> kundakCloseAudio2;
    static inline float mhorizontalLimit = 0; // the charging handle's full travel
    bool disableM = false; // click guard
    int currentPosMove = 0;
    int currentPosRotate = 0;
    engine::Ref<Repertir> repertir;
    engine::Quaternion rotateTo;
    engine::Quaternion rotateFrom;
    int lastModeOfFire = 0; // the mode a safe-making sprite part gives back
    engine::Ref<engine::AudioSource> rotSound;
    engine::Ref<Prebacaj> prebacaj;
};

} // namespace game
