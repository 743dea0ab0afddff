// The controller of a weapon's detachable magazine, on the object tagged "magazin": a tap takes
// it out or pushes it back, the HUD's reload button runs a whole out-and-in cycle. Pushing it in
// loads the smaller of the capacity and the stock read when it came out, spending nothing.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Text.h"
#include "game/weapon/Typez.h"

namespace game {

class Prebacaj;
class Repertir;

class Reload : public engine::ComponentType<Reload, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "Reload";

    // --- in declaration order
    engine::Ref<engine::GameObject> magBullet;
    engine::Ref<engine::Animation> anim;
    bool isOpen = false; // the magazine is out
    engine::Ref<engine::AudioSource> MagSoundOut;
    engine::Ref<engine::AudioSource> MagSoundIn;
    engine::Ref<engine::Text> TextBulletInfo;
    bool disableM = false; // taps and the reload button are locked out
    std::string nameOfGun;
    engine::Ref<Prebacaj> prebacaj;
    engine::Ref<Repertir> repertir;
    static inline bool isOptions = false; // the options menu is open: every magazine ignores touches
    static void resetClassState() { isOptions = false; }
    static void classFields(engine::FieldVisitor& v) { v.field("isOptions", isOptions); }
    engine::Ref<engine::GameObject> dugme; // the release button
    engine::Quaternion rotateTo;
    engine::Quaternion rotateFrom;
    Typez setttings;
    int availableBullets = 0; // the stock read when the magazine came out

    void Otvori();
    engine::Routine Zatvori();
    void magazineClick();
    engine::Routine myMagazineClick();
    int GetAvailableBullets();
    void DisableTouch(bool setBool);
    void CheckForCount();
    void SetActive();
    void PlaySoundIn();
    void PlaySoundOut();
    void Log(std::string str);

    // The timed motions and small routines of the release button.
    engine::Routine Translate(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time);
    engine::Routine Scale(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time);
    engine::Routine Rotate(engine::Transform& objz, engine::Quaternion startPos, engine::Quaternion endPos, float time);
    engine::Routine DisableClick(float time);
    engine::Routine OnOff();
    engine::Routine Animate();

    void awake() override;
    void fixedUpdate() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    void showCount();
    std::optional<engine::Vector3> takePress();

    // A press the fixed steps have not seen yet: made in a frame that ran none.
    std::optional<engine::Vector3> unseenPress_;
    std::uint64_t pressTakenInFrame_ = 0;
    // Counts the magazine's moves, so the reload cycle can tell that a tap moved it meanwhile.
    std::uint64_t moves_ = 0;
    std::string clipName(std::string_view suffix) const { return nameOfGun + std::string(suffix); }
};

} // namespace game
