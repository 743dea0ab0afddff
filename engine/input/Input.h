// Input as sampled at the start of a frame: pointer buttons (0 primary, 1 secondary), pointer
// position in pixels (origin bottom-left), touches, keys by name and device acceleration in g.
// A backend or the runner queues raw changes; beginFrame() turns them into this frame's state.
// A release queued in the same frame as its press is held back a frame, so every press is seen.
// A press that an on-screen control takes (see claimPress) is hidden from the getMouseButton
// family until its release, so what lies under the control does not react to it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyMap.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Queue of raw changes, applied at the next beginFrame().
    void queuePointerButton(int button, bool down);
    void queuePointerPosition(Vector2 pixels);
    // A key of the keyboard as it names it: the game sees it through the key map. Its release
    // goes to the name its press went to, even when the map changed in between.
    void queueKey(std::string name, bool down);
    void queueTouchBegin(int id, Vector2 pixels);
    void queueTouchMove(int id, Vector2 delta);
    void queueTouchEnd(int id);
    void setAcceleration(Vector3 g) { acceleration_ = g; }

    void beginFrame();
    // Whether the last beginFrame() applied any queued change: a frame without one has nothing
    // new for the controls.
    bool changedThisFrame() const { return changed_; }

    bool getMouseButtonDown(int button) const { return valid(button) && down_[button] && !claimed_[button]; }
    bool getMouseButtonUp(int button) const { return valid(button) && up_[button] && !claimedUp_[button]; }
    bool getMouseButton(int button) const { return valid(button) && held_[button] && !claimed_[button]; }

    // The controls' view of the buttons: every press and release, taken or not.
    bool pressedThisFrame(int button) const { return valid(button) && down_[button]; }
    bool releasedThisFrame(int button) const { return valid(button) && up_[button]; }
    bool held(int button) const { return valid(button) && held_[button]; }
    // The press that went down this frame belongs to a control: neither it nor its release
    // reaches the getMouseButton family. A new press starts unclaimed.
    void claimPress(int button);
    bool pressClaimed(int button) const { return valid(button) && claimed_[button]; }
    // The finger of the touch that drives the primary pointer, or -1.
    int pointerFinger() const { return pointerFinger_; }
    // Every touch, taken or not; and the touch a control took, hidden from touches() until it ends.
    const std::vector<Touch>& allTouches() const { return touches_; }
    void claimTouch(int fingerId);
    // The first touch, or the mouse.
    Vector3 mousePosition() const { return {pointer_.x, pointer_.y, 0}; }
    // The touches no control has taken.
    const std::vector<Touch>& touches() const { return claimedFingers_.empty() ? touches_ : unclaimed_; }
    int touchCount() const { return static_cast<int>(touches().size()); }
    bool getKey(std::string_view name) const;
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;
    Vector3 acceleration() const { return acceleration_; }
    // The keys the player moved (none by default: each key is itself).
    void setKeyMap(KeyMap map) { keyMap_ = std::move(map); }
    const KeyMap& keyMap() const { return keyMap_; }
    // The next key pressed is kept for takeCapturedKey instead of reaching the game, and so is
    // its release: what choosing a key in the options needs. cancelKeyCapture stops waiting.
    void captureNextKey() { capturing_ = true; }
    void cancelKeyCapture() { capturing_ = false; }
    bool capturingKey() const { return capturing_; }
    // The key captured since the last call, as the keyboard names it (untranslated), once.
    std::optional<std::string> takeCapturedKey();
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }
    // The game never runs inside an editor.
    static constexpr bool isEditor() { return false; }

private:
    static bool valid(int b) { return b >= 0 && b < 3; }
    struct Event {
        enum Kind { Button, Position, Key, TouchBegin, TouchMove, TouchEnd } kind;
        int code = 0;
        bool down = false;
        Vector2 v;
        std::string name;
    };
    bool releasesWhatWentDownThisFrame(const Event& e) const;
    void press(int button);
    void release(int button);
    std::vector<Event> queue_;
    bool held_[3] = {}, down_[3] = {}, up_[3] = {};
    bool claimed_[3] = {}, claimedUp_[3] = {};
    int pointerFinger_ = -1;
    bool changed_ = false;
    Vector2 pointer_;
    std::unordered_set<std::string> keysHeld_, keysDown_, keysUp_;
    KeyMap keyMap_;
    std::unordered_map<std::string, std::string> pressedAs_; // key pressed -> the name it went to
    bool capturing_ = false;
    std::optional<std::string> captured_;
    std::unordered_set<std::string> swallowed_; // captured keys whose release is not the game's
    void sortOutClaimedTouches();
    std::vector<Touch> touches_;
    std::vector<int> claimedFingers_;
    std::vector<Touch> unclaimed_;
    Vector3 acceleration_;
    bool multiTouch_ = true;
};

} // namespace engine
