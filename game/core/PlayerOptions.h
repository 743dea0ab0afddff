// The player's comfort and layout options of the options menu's second page: their keys in the
// preference store, how many choices each has and which one a fresh install starts with, and what
// each choice means to the parts that apply it. A count of changes lets those parts re-apply in
// the frame an option is changed, without asking the store every frame.
#pragma once
#include <span>
#include <string_view>

namespace engine {
class FieldVisitor;
class SceneHost;
} // namespace engine

namespace game {

class PlayerOptions {
public:
    PlayerOptions() = delete;
    static constexpr std::string_view kTypeName = "PlayerOptions";

    // One option: its store key, its number of choices and the choice it has when none is stored.
    struct Option {
        std::string_view key;
        int choices;
        int defaultChoice;
    };
    // The stored value is the index of the choice in the order the menu cycles through them.
    static constexpr Option kFlash{"flash brightness", 3, 0}; // full, low, off
    static constexpr Option kMotion{"reduce motion", 3, 0}; // full, low, off
    static constexpr Option kEffectsVolume{"effects volume", 5, 0}; // 100 %, 75 %, 50 %, 25 %, off
    static constexpr Option kInterfaceVolume{"interface volume", 5, 0};
    static constexpr Option kVibration{"vibration strength", 3, 1}; // strong, normal, off
    static constexpr Option kLeftHanded{"left handed", 2, 0}; // off, on
    static constexpr Option kTextSize{"text size", 2, 0}; // normal, large
    // A grip safety held by the hand that holds the gun, or only by a press on the back strap (GripSafety).
    static constexpr Option kGripSafety{"grip safety", 2, 0}; // with the grip, by hand
    static std::span<const Option> all();
    // The option stored under `key`, or null when no option has that key.
    static const Option* find(std::string_view key);

    // The stored choice; the default when none is stored or it is out of range.
    static int choice(engine::SceneHost& host, const Option& option);
    static void setChoice(engine::SceneHost& host, const Option& option, int choice);

    // What the choices mean: shares of today's brightness, motion and volume (1 is as the game
    // has always been), the factor of a vibration's length (0: none), and the text's scale.
    static float flashScale(engine::SceneHost& host);
    static float motionScale(engine::SceneHost& host);
    static float effectsVolume(engine::SceneHost& host);
    static float interfaceVolume(engine::SceneHost& host);
    static float vibrationScale(engine::SceneHost& host);
    static bool leftHanded(engine::SceneHost& host);
    static float textScale(engine::SceneHost& host);
    static constexpr float kLargeText = 1.4f;

    // Counts every setChoice of the run; a part that applies options re-applies when it moved.
    static int changes() { return changes_; }

    static void resetClassState() { changes_ = 0; }
    static void classFields(engine::FieldVisitor& v);

private:
    static inline int changes_ = 0;
};

} // namespace game
