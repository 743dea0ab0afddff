// The x-ray view, an option ("X-ray", off by default; the C key, for cutaway): the outer parts drawn
// see-through over the mechanism inside, each inner part moved every frame by the weapon's state.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Toggle.h"

namespace game {

class BoltAction;
class BreakAction;
class LeverAction;
class Prebacaj;
class rotateOk;

// What moves an inner part, as a value from 0 to 1 along its path:
//   trigger  the trigger's pull (0 at rest, 1 pulled through)
//   travel   how far `of` has moved back from its rest along x, over `range` units; with no
//            `of`, the action's stroke (below)
//   turn     how far `of` has turned from its rest about z, over `range` degrees
//   hammer   the hammer (or striker): 1 held cocked by the sear, pushed back as the moving part
//            travels `cocksAt` of its stroke, 0 down once it falls on a shot or a dry pull
//   rounds   the rounds in the magazine or tube as a share of its capacity
//   chamber  the round fed from the feed lips (0) into the chamber (1) as the moving part
//            closes; shown only while a round is chambered or being fed
//   case     the fired case drawn out of the chamber (0) to the port (1) as the moving part
//            opens after a shot; shown only then
// and, on a gun worked by a bolt, a break or a lever (the `action` object), that action's own state:
//   lift     the bolt handle's turn up, 0 locked to 1 fully up
//   open     how far the action stands open: the bolt drawn back, the barrels dropped, the lever
//            thrown, 0 shut to 1 at its stop
//   cock     the striker, the `barrel`'s lock or the hammer: 1 held cocked, 0 fallen; after a fall
//            the action's own cocking takes it back (the bolt's cam as the handle lifts, the
//            cocking rods as the barrels drop, the bolt's rear as the lever is thrown)
//   eject    the `barrel`'s extractor and ejector: half the opening while the extractor lifts the
//            shell, the whole of it where that barrel's lock had fallen and its ejector throws
// With an action, `rounds` counts the action's magazine or tube, and `chamber` and `case` show
// the round or fired case in the (`barrel`'s) chamber while the action is shut.
enum class XRayDrive { Trigger, Travel, Turn, Hammer, Rounds, Chamber, Case, Lift, Open, Cock, Eject };

inline std::span<const engine::EnumValueName> enumNames(XRayDrive) {
    static constexpr engine::EnumValueName names[] = {
        {"trigger", static_cast<int>(XRayDrive::Trigger)}, {"travel", static_cast<int>(XRayDrive::Travel)},
        {"turn", static_cast<int>(XRayDrive::Turn)},       {"hammer", static_cast<int>(XRayDrive::Hammer)},
        {"rounds", static_cast<int>(XRayDrive::Rounds)},   {"chamber", static_cast<int>(XRayDrive::Chamber)},
        {"case", static_cast<int>(XRayDrive::Case)},       {"lift", static_cast<int>(XRayDrive::Lift)},
        {"open", static_cast<int>(XRayDrive::Open)},       {"cock", static_cast<int>(XRayDrive::Cock)},
        {"eject", static_cast<int>(XRayDrive::Eject)}};
    return names;
}

class XRay : public engine::ComponentType<XRay, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "XRay";
    static constexpr std::string_view kPrefKey = "xray";
    static constexpr std::string_view kKey = "c"; // C for the cutaway

    // A pose of an inner part at one value of its drive: moved by (x, y) from where it sits,
    // turned by `turn` degrees and stretched along its own x by `stretch` (a spring's coils).
    struct Key {
        float value = 0;
        float x = 0, y = 0, turn = 0, stretch = 1;
        void fields(engine::FieldVisitor& v) {
            v.field("value", value);
            v.field("x", x);
            v.field("y", y);
            v.field("turn", turn);
            v.field("stretch", stretch);
        }
    };

    struct Part {
        engine::Ref<engine::GameObject> object; // placed at its rest pose in the scene
        XRayDrive drive = XRayDrive::Travel;
        engine::Ref<engine::Transform> of; // travel, turn
        float range = 1;
        std::vector<Key> path; // by value, from 0 to 1
        // Above 0: drawn only while the magazine or tube holds at least this many rounds (a
        // round of the stack under the feed lips; the one being fed is out of it).
        int atLeast = 0;
        int barrel = 0; // the chamber (0 the upper, 1 the lower) whose lock, ejector or shell it is
        // --- found at start
        engine::Vector3 rest;
        float restTurn = 0;
        engine::Vector3 restScale{1, 1, 1};
        engine::Vector3 ofRest;
        float ofRestTurn = 0;
        float value = 0; // the drive's value this frame
        void fields(engine::FieldVisitor& v) {
            v.field("object", object);
            v.field("drive", drive);
            v.field("of", of);
            v.field("range", range);
            v.field("path", path);
            v.field("atLeast", atLeast);
            v.field("barrel", barrel);
            v.field("value", value);
        }
    };

    // The outer parts drawn see-through while the view is on.
    struct Outer {
        engine::Ref<engine::GameObject> object;
        float alpha = -1; // its own opacity in the view; below 0, outerAlpha
        void fields(engine::FieldVisitor& v) {
            v.field("object", object);
            v.field("alpha", alpha);
        }
    };

    // --- scene fields
    std::vector<Part> parts;
    std::vector<Outer> outer;
    float outerAlpha = 0.3f; // the outer parts' opacity while the view is on
    // The action's stroke, which cocks the hammer, feeds and extracts (none on a revolver): the
    // slide, bolt or fore-end that recoils and how far, and the part the hand works (a rifle's
    // charging handle, the same slide on a pistol) and how far; whichever is further back.
    engine::Ref<engine::Transform> moving;
    float stroke = 1;
    engine::Ref<engine::Transform> worked;
    float workedStroke = 1;
    float cocksAt = 0.6f; // the share of the stroke at which the hammer is pushed fully back
    // The bolt, barrels or lever whose action the lift, open, cock and eject drives read.
    engine::Ref<engine::GameObject> action;
    engine::Ref<engine::Toggle> toggle; // the options menu's "X-ray", where the scene has it
    // --- the view and the mechanism's state
    bool shown = false;
    bool cocked = true; // the hammer or striker held back by the sear
    bool disconnected = false; // the disconnector holds the hammer until the trigger is let go

    // The pose of a path at a value: the keys on either side of it mixed, the ends held.
    static Key poseAt(const std::vector<Key>& path, float value);

    void SetOptionXRay();
    void ToggleXRay();

    void start() override;
    void update() override;
    bool advancesWithTime() const override { return true; }
    void advance(float deltaTime) override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    void show(bool on);
    void resync(); // the mechanism's state taken up from the weapon as it stands
    float travelOf(const engine::Transform* t, engine::Vector3 rest, float range) const;
    float actionTravel() const;
    float turnOf(const Part& p) const;
    float triggerPull() const;
    // The action's own state, on a gun with a bolt, break or lever action.
    bool hasAction() const { return bolt_ || break_ || lever_; }
    float actionLift() const;
    float actionOpen() const;
    float actionCock(int barrel) const;
    float actionEject(int barrel) const;
    int actionRounds() const; // in the magazine or tube
    int actionChamber(int barrel) const; // 0 empty, 1 live, 2 fired

    engine::Ref<Prebacaj> prebacaj_;
    engine::Ref<rotateOk> trigger_;
    engine::Ref<BoltAction> bolt_;
    engine::Ref<BreakAction> break_;
    engine::Ref<LeverAction> lever_;
    struct Look {
        engine::Ref<engine::Renderer> renderer;
        std::string color;
        float alpha = 1;
    };
    std::vector<Look> looks_; // the outer renderers and their own colours
    bool applied_ = false; // the outer parts are drawn faint
    int lastCount_ = -1;
    bool lastMagOut_ = false;
    bool lastFired_ = false;
    engine::Vector3 movingRest_, workedRest_;
    float travel_ = 0; // the moving part's travel this frame, 0 to 1
    float lastTravel_ = 0;
    bool opening_ = false; // the moving part is going back
    bool afterShot_ = false; // a fired case rides back with it
    bool struck_ = false; // the hammer fell this frame
    bool chambered_ = false; // a live round in the chamber
    bool thrown_[2] = {false, false}; // each barrel's ejector out since the gun fell open
};

} // namespace game
