// The break action of a double gun, on its barrels at the hinge pin: the top lever opens it, the
// ejectors throw the fired hulls, a chamber is loaded by a tap, a drag up shuts it; one selective trigger.
#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class Prebacaj;

class BreakAction : public engine::ComponentType<BreakAction, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "BreakAction";

    enum class Shell { Empty, Live, Fired };
    // Where the barrels are: shut and locked, falling open, open, held by a finger, or snapping shut.
    enum class Stage { Closed, Opening, Open, Held, Closing };
    // What a pull of the trigger did.
    enum class Pull { Nothing, Click, Fire };

    // One barrel's chamber: its breech (the object, in the barrels' frame, whose children show the
    // shell: "shell" live, "hull" fired), the hull its ejector throws, the muzzle the shot leaves by
    // (in the frame of the weapon's pivot) and what is in it.
    struct Chamber {
        engine::Ref<engine::GameObject> breech;
        engine::Ref<engine::ParticleSystem> ejected;
        engine::Vector3 muzzle;
        Shell shell = Shell::Live;
        bool cocked = true; // its lock is cocked: opening the gun cocks both
        bool tripped = false; // its lock had fallen when the gun was opened: its ejector throws
        void fields(engine::FieldVisitor& v);
    };

    // --- scene data
    std::vector<Chamber> chambers; // the upper barrel first, then the lower
    float openAngle = -28; // degrees about z the barrels turn to open (muzzles down)
    float openTime = 0.22f; // seconds the barrels take to fall open once the lever is over
    float closeTime = 0.08f; // seconds they take to snap shut once lifted past half way
    float leverTime = 0.06f; // seconds the top lever takes to swing over
    float leverSwing = 0.5f; // the lever's drawn length while swung over (it turns towards the eye)
    float dragSpan = 1.6f; // world units a finger lifts the barrels from open to shut
    float lift = 0.12f; // world units the extractors lift the shells out of their chambers
    float loadTime = 0.18f; // seconds a shell takes to slide into its chamber
    float breechReach = 1.0f; // a press this near a chamber's breech, in world units, is on that chamber
    engine::Ref<engine::GameObject> lever; // the top lever
    engine::Ref<engine::GameObject> selectorMark; // the barrel selector's face: up for the upper barrel first
    engine::Ref<engine::Transform> flash; // the muzzle flash and smoke, moved to the barrel that fires
    engine::Ref<engine::Transform> smoke;
    engine::Ref<engine::AudioSource> leverSound;
    engine::Ref<engine::AudioSource> openSound;
    engine::Ref<engine::AudioSource> ejectSound;
    engine::Ref<engine::AudioSource> closeSound;
    engine::Ref<engine::AudioSource> loadSound;
    engine::Ref<engine::AudioSource> selectorSound;
    int firstBarrel = 1; // the chamber a pull fires first: 1 the lower, 0 the upper

    // --- what a player does
    // The top lever pushed over: the barrels fall open, the ejectors act at full opening.
    void Open();
    // A drag up far enough, or the reload's end: the barrels snap shut and lock.
    void Close();
    // A shell into one chamber of the open gun (0 the upper, 1 the lower); false when it holds one.
    bool LoadChamber(int chamber);
    // The HUD's reload: opened if shut, a shell into each empty chamber, and shut again if it was.
    void Reload();
    // The barrel selector: the other barrel fires first.
    void SwitchBarrel();
    // A pull of the trigger on the gun as it is: fires the first cocked barrel in the selector's
    // order that holds a live shell, clicks on an empty chamber (its lock falls), nothing when open.
    // `dud`: the shell it falls on does not go off (the lock falls, the shell stays).
    Pull pull(bool dud = false);
    // Whether the next pull would fall on a live shell.
    bool nextFires() const;
    // The shells the weapon starts with, in the firing order; the rest of the chambers empty.
    void loadAtStart(int shells);

    Stage stage() const { return stage_; }
    float angle() const { return angle_; }
    int liveShells() const;
    bool busy() const { return stage_ != Stage::Closed && stage_ != Stage::Open; }

    void start() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    void setAngle(float degrees);
    void setLever(float swung); // 0 at rest, 1 over
    void showShells(); // the shells at their places: hidden while shut, lifted by the opening
    void eject(); // at full opening: the fired hulls thrown out, the live shells left lifted
    void locked(); // the barrels shut: the lever back, the shells seated out of sight
    void showCount();
    void showSelector();
    engine::Vector3 pointerWorld() const;
    // The chamber whose breech is under the pointer, or -1.
    int chamberAt(engine::Vector3 world) const;

    engine::Ref<Prebacaj> weapon_;
    Stage stage_ = Stage::Closed;
    float angle_ = 0;
    float clock_ = 0; // seconds into the stage's motion
    float from_ = 0; // the angle a snap or a fall starts at
    // The finger on the barrels: where it went down and whether it has moved yet.
    engine::Vector3 pressedAt_;
    bool moved_ = false;
    int pressedChamber_ = -1;
    // The loading of a shell that runs: its chamber and its time.
    int loading_ = -1;
    float loadClock_ = 0;
    // The reload the HUD started: it shuts the gun at its end when the gun was shut at its start.
    bool reloading_ = false;
    bool closeAfterReload_ = false;
    engine::Vector3 leverScale_{1, 1, 1};
    std::vector<engine::Vector3> seated_; // each chamber's shells' seated places
};

// The runner's words for them (`expect ... BreakAction.stage == open`).
inline std::span<const engine::EnumValueName> enumNames(BreakAction::Shell) {
    static constexpr engine::EnumValueName names[] = {{"empty", 0}, {"live", 1}, {"fired", 2}};
    return names;
}
inline std::span<const engine::EnumValueName> enumNames(BreakAction::Stage) {
    static constexpr engine::EnumValueName names[] = {{"closed", 0}, {"opening", 1}, {"open", 2}, {"held", 3}, {"closing", 4}};
    return names;
}

} // namespace game
