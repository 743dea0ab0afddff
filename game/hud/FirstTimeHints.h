// The first time a player opens a gun (with the option "Hints" on), a short sequence over the
// gun's own parts shows each gesture it takes, one after another: a hand on the part, moving as
// the gesture does, and a word. Each step gives way when the player makes that gesture on that
// part; SKIP ends them all. Once done or skipped, the gun is marked seen in the store and shows
// no hints again until the options clear the marks.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

// One gesture on one part, as the scene file gives it.
struct HintStep {
    engine::Ref<engine::GameObject> part; // the object with the part's collider
    engine::Ref<engine::GameObject> alsoPart; // optional: a second place the gesture counts (a magazine's release)
    std::string gesture = "tap"; // "tap", "hold" or "drag"
    std::string text; // the word shown with the hand
    engine::Vector2 direction{-1, 0}; // of a drag on screen: back, for a gun whose muzzle points right
    void fields(engine::FieldVisitor& v);
};

class FirstTimeHints : public engine::ComponentType<FirstTimeHints, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "FirstTimeHints";
    // The option's key (1: on; off when absent) and the prefix of each gun's seen mark.
    static constexpr std::string_view hintsStr = "hints";
    static constexpr std::string_view hintsSeenPrefx = "hints seen ";
    // How far a press must travel the step's way before it counts as a drag, in screen pixels.
    static constexpr float kDragPixels = 12;

    std::vector<HintStep> steps;
    engine::Ref<engine::GameObject> overlay; // "Canvas/hints": shown while the hints run
    engine::Ref<engine::GameObject> pointer; // moved onto the part each frame
    engine::Ref<engine::GameObject> hand; // the picture that moves with the gesture
    engine::Ref<engine::Text> word;
    // The gesture's marks under the hand: one of them shows at a time.
    engine::Ref<engine::GameObject> tapMark, holdMark, dragMark;
    int step = -1; // the step shown; -1 none

    // Ends the hints for this gun, as a tap on SKIP does.
    void Skip();

    // The store's seen mark of a gun: "hints seen AK-47".
    static std::string seenKey(std::string_view gun);

    void start() override;
    void update() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

private:
    void show(int index);
    void finish();
    void place();
    void animate();
    bool pressedOnPart() const;
    std::string gun() const;

    // Where the step's part was found drawn, in the frame of the object found: finding it
    // searches every picture, so between finds the point moves and turns with the part. It is
    // found at once for a new step or screen, and again every few frames, since the parts that
    // move over it (a hammer, a round in the port) change where it shows.
    static constexpr int kFramesBetweenFinds = 20;
    struct Found {
        int step = -1, width = 0, height = 0;
        engine::Ref<engine::GameObject> on;
        engine::Vector3 local;
        int age = 0; // frames since
    } found_;
    float shownFor_ = 0; // seconds the step has shown
    bool pressing_ = false; // a press that began on the part is down
    engine::Vector2 pressAt_;
    float travelled_ = 0; // the farthest along the drag's way, in pixels
};

} // namespace game
