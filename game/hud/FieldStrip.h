// The gun's field strip, a mode of its scene opened by the HUD's STRIP control: the gun held still
// on a bench mat, each part taken off by its own gesture in the gun's real order and laid out on
// the bench with its name, then put back in the reverse order, and a function check (rack, then
// the trigger) the player makes on the gun itself. A part tried out of turn stays put and the line
// says what comes first. Timed from the first touch to the check; the best time is kept per gun.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
class Renderer;
} // namespace engine

namespace game {

class Prebacaj;
class Repertir;
class Reload;
class MenuScript;
class LeverAction;

// An object of the scene named by a strip: a part of the gun that stays on but is drawn otherwise
// while stripped (a frame without the lever that comes off it), whose own drawing is hidden while
// the view's stands in; or a part carried along by another.
struct StripStandIn {
    engine::Ref<engine::GameObject> hides;
    void fields(engine::FieldVisitor& v) { v.field("hides", hides); }
};

// One part coming off, as the scene file gives it (from the gun file's strip order).
struct StripStep {
    engine::Ref<engine::GameObject> part; // its drawing in the strip view, with its collider
    engine::Ref<engine::GameObject> by; // optional: the part a finger works instead (a slide racked to clear the chamber)
    engine::Ref<engine::Text> label; // its name, shown under it on the bench
    std::string name;
    std::string gesture = "drag"; // "drag", "tap", "hold" or "turn"
    engine::Vector2 move; // a drag's way and length, world units
    float turn = 0; // a turn's angle, degrees (positive anticlockwise)
    engine::Vector3 pivot; // what a turn turns about (the upper's front pin)
    float hold = 0; // a hold's time, seconds
    std::string first; // the line when a later part is tried while this one is still on
    std::string back; // the line when a part is put back before this one
    engine::Vector3 bench; // where it lies on the bench
    float benchRot = 0;
    engine::Vector3 labelAt; // where its name is written, on the bench under it
    bool stays = false; // it stays on the bench when the gun goes back together (the round from the chamber)
    // Parts that ride with this one while they are still on it (the bolt carrier and charging
    // handle inside an upper receiver that pivots open): they keep their place on it.
    std::vector<StripStandIn> carries;
    // Optional: the gun's own drawing of the part (with its children), hidden while the strip view
    // stands in for it.
    engine::Ref<engine::GameObject> hides;
    void fields(engine::FieldVisitor& v);
};

class FieldStrip : public engine::ComponentType<FieldStrip, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "FieldStrip";
    // The best time of each gun, in seconds: "strip best AK-47".
    static constexpr std::string_view bestTimePrefx = "strip best ";
    // A drag, a turn: let go past this share of its length or angle and the part comes off.
    static constexpr float kEnough = 0.8f;
    // A part carried back snaps home when let go this near its place, world units.
    static constexpr float kSnap = 0.6f;
    // The rack of the function check: the slide or bolt drawn this share of its travel.
    static constexpr float kRackShare = 0.8f;
    static constexpr float kGlideSeconds = 0.2f;
    static constexpr float kDoneLineSeconds = 6.0f;

    enum Phase { Off, Taking, Back, Check, Done };

    // --- scene fields
    std::vector<StripStep> steps;
    std::vector<StripStandIn> standIns;
    engine::Ref<engine::GameObject> view; // "strip": the bench mat and the parts' drawings
    engine::Ref<engine::GameObject> words; // "Canvas/strip view": the line, the timer and the labels
    engine::Ref<engine::Text> line;
    engine::Ref<engine::Text> timer;
    // The function check's line, clear of the gun's own HUD (the line and the timer sit over it).
    engine::Ref<engine::Text> checkLine;
    engine::Vector3 cameraAt; // where the camera looks while the view is open
    float cameraSize = 5; // and its half height
    std::string gun; // the gun's name, for its best time
    std::string takeApart = "Take it apart";
    std::string putBack = "Now put it back together";
    std::string check = "Function check: rack it, then pull the trigger";
    std::string checked = "Function check done";

    // --- the state, as the runner reads it
    int phase = Off;
    int next = 0; // taking apart: the step whose part comes off next
    float seconds = 0; // the timer
    bool timing = false;
    bool racked = false; // the function check's rack was seen

    // The STRIP control: opens the strip view (a fresh start), or closes it and the gun is as it was.
    void ShowHideStrip();
    // The store's key of a gun's best time.
    static std::string bestKey(std::string_view gunName);
    // "1:05.3"
    static std::string clock(float seconds);
    // The step whose part goes back next, -1 when none is left.
    int backStep() const;
    bool isOff(int step) const { return step >= 0 && step < static_cast<int>(state_.size()) && state_[step].off; }

    void start() override;
    void update() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

private:
    struct PartState {
        engine::Vector3 firstHome; // assembled, as the scene has it
        engine::Quaternion firstRot;
        engine::Vector3 home; // where it sits on the gun now (inside a part carrying it that has moved)
        engine::Quaternion homeRot;
        engine::Vector3 handleHome;
        engine::Quaternion handleRot; // a handle turned (barrels broken open) turns back too
        bool off = false; // on the bench
        bool glide = false;
        float glideT = 0;
        engine::Vector3 glideFrom, glideTo;
        engine::Quaternion rotFrom, rotTo;
    };
    enum class Gesture { None, Taking, Carrying };

    void open();
    void close();
    void lockGun(bool locked);
    void setGunDrawn(bool drawn);
    void say(const std::string& words);
    void pressed(engine::GameObject& hit);
    void follow();
    void released();
    void takeOff(int step);
    void glideTo(int step, engine::Vector3 at, engine::Quaternion rot);
    void glides(float dt);
    void placeLabels();
    void carryAlong();
    void watchCheck();
    void finishCheck();
    engine::Vector3 pointerWorld() const;
    engine::GameObject* handle(int step) const;
    bool owns(const engine::GameObject& part, const engine::GameObject& hit) const;

    engine::Ref<Prebacaj> weapon_;
    engine::Ref<Repertir> slide_;
    engine::Ref<Reload> magazine_;
    engine::Ref<MenuScript> menu_;
    engine::Ref<LeverAction> lever_; // a lever gun's lever, which answers no lock of the weapon's
    std::vector<PartState> state_;
    // Per step, the steps whose parts it carries and their pose on it: offset in its frame, turn.
    struct Carried {
        int step;
        engine::Vector3 offset;
        float turn;
        engine::Vector3 firstOffset; // as assembled
        float firstTurn;
    };
    std::vector<std::vector<Carried>> carried_;
    std::vector<engine::Ref<engine::Renderer>> hidden_; // the gun's renderers the view hid
    std::vector<engine::Ref<engine::GameObject>> hud_; // the HUD groups hidden while open
    engine::Vector3 savedCameraAt;
    float savedCameraSize = 5;
    Gesture gesture_ = Gesture::None;
    int working_ = -1; // the step under the finger
    engine::Vector3 pressAt_;
    float pressAngle_ = 0;
    float heldFor_ = 0;
    float progress_ = 0; // share of the drag or turn made
    int triesAtRack_ = 0; // the weapon's trigger tries when the rack was seen
    float doneFor_ = 0;
};

} // namespace game
