// Input as sampled at the start of a frame: pointer buttons (0 primary, 1 secondary), pointer
// position in pixels (origin bottom-left), touches, keys by name and device acceleration in g.
// A backend or the runner queues raw changes; beginFrame() turns them into this frame's state.
// A release queued in the same frame as its press is held back a frame, so every press is seen.
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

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
    void queueKey(std::string name, bool down);
    void queueTouchBegin(int id, Vector2 pixels);
    void queueTouchMove(int id, Vector2 delta);
    void queueTouchEnd(int id);
    void setAcceleration(Vector3 g) { acceleration_ = g; }

    void beginFrame();

    bool getMouseButtonDown(int button) const { return valid(button) && down_[button]; }
    bool getMouseButtonUp(int button) const { return valid(button) && up_[button]; }
    bool getMouseButton(int button) const { return valid(button) && held_[button]; }
    // The first touch, or the mouse.
    Vector3 mousePosition() const { return {pointer_.x, pointer_.y, 0}; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    bool getKey(std::string_view name) const;
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;
    Vector3 acceleration() const { return acceleration_; }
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
    std::vector<Event> queue_;
    bool held_[3] = {}, down_[3] = {}, up_[3] = {};
    Vector2 pointer_;
    std::unordered_set<std::string> keysHeld_, keysDown_, keysUp_;
    std::vector<Touch> touches_;
    Vector3 acceleration_;
    bool multiTouch_ = true;
};

} // namespace engine
