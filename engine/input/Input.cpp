/*
 * Turns queued raw input into state that holds for one frame. The queue calls append events, with
 * keys captured or translated on the way in; beginFrame clears the last frame's edges, then
 * applies events in order until it meets a release that must wait. A touch that begins when no
 * other is listed also moves the pointer and presses button 0. Claims are kept in separate flags
 * and lists, so controls can still read the full state beneath them.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::queuePointerButton(int button, bool down) { queue_.push_back({Event::Button, button, down, {}, {}}); }
void Input::queuePointerPosition(Vector2 p) { queue_.push_back({Event::Position, 0, false, p, {}}); }
void Input::queueKey(std::string name, bool down) {
    // Capture takes one press and acts at queue time, without waiting for beginFrame. The name is
    // noted so that the key's next release is dropped too.
    if (down && capturing_) {
        capturing_ = false;
        swallowed_.insert(name);
        captured_ = std::move(name);
        return;
    }
    if (!down && swallowed_.erase(name)) return;
    std::string as;
    if (down) {
        as = std::string(keyMap_.translate(name));
        // Stored even when the translation is empty, so a key that was silent when pressed stays
        // silent on release after the map changes.
        pressedAs_[name] = as;
    } else if (auto held = pressedAs_.find(name); held != pressedAs_.end()) {
        as = std::move(held->second);
        pressedAs_.erase(held);
    } else {
        as = std::string(keyMap_.translate(name));
    }
    if (as.empty()) return; // its own name moved to another key
    queue_.push_back({Event::Key, 0, down, {}, std::move(as)});
}

std::optional<std::string> Input::takeCapturedKey() {
    std::optional<std::string> key = std::move(captured_);
    // Moving from an optional leaves it holding a moved-from string; the reset is what makes a
    // second call return nothing.
    captured_.reset();
    return key;
}
void Input::queueTouchBegin(int id, Vector2 p) { queue_.push_back({Event::TouchBegin, id, true, p, {}}); }
void Input::queueTouchMove(int id, Vector2 d) { queue_.push_back({Event::TouchMove, id, false, d, {}}); }
void Input::queueTouchEnd(int id) { queue_.push_back({Event::TouchEnd, id, false, {}, {}}); }

// Works only in the frame the button went down; a press from an earlier frame can no longer be
// claimed.
void Input::claimPress(int button) {
    if (valid(button) && down_[button]) claimed_[button] = true;
}

// An unknown finger is ignored and a repeated claim adds nothing. The lists are rebuilt at once,
// so touches() hides the finger within the same frame.
void Input::claimTouch(int fingerId) {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId &&
            std::find(claimedFingers_.begin(), claimedFingers_.end(), fingerId) == claimedFingers_.end()) {
            claimedFingers_.push_back(fingerId);
            sortOutClaimedTouches();
            return;
        }
}

// Claims end with their touches; the rest are left out of what behaviours see.
void Input::sortOutClaimedTouches() {
    auto down = [this](int id) {
        return std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    // An ended touch stays in touches_ for the frame that reports its end, so its claim lasts that
    // long and the end is hidden as well.
    claimedFingers_.erase(std::remove_if(claimedFingers_.begin(), claimedFingers_.end(), [&](int id) { return !down(id); }),
                          claimedFingers_.end());
    unclaimed_.clear();
    for (const Touch& t : touches_)
        if (std::find(claimedFingers_.begin(), claimedFingers_.end(), t.fingerId) == claimedFingers_.end())
            unclaimed_.push_back(t);
}

// A second down for a button already held makes no new edge and keeps its claim.
void Input::press(int b) {
    if (!held_[b]) {
        down_[b] = true;
        claimed_[b] = false;
    }
    held_[b] = true;
}

void Input::release(int b) {
    if (!held_[b]) return;
    up_[b] = true;
    // The claim moves to the release edge, so getMouseButtonUp hides it while the button is free
    // for a new press.
    claimedUp_[b] = claimed_[b];
    claimed_[b] = false;
    held_[b] = false;
}

void Input::beginFrame() {
    // Only the edges are cleared; held_ and claimed_ last until the release.
    for (int b = 0; b < 3; ++b) down_[b] = up_[b] = claimedUp_[b] = false;
    keysDown_.clear();
    keysUp_.clear();
    // Touches that ended last frame are gone; the rest stand still until moved.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A press and its release queued for the same frame (a touchpad tap, a synthetic click)
    // would leave no frame that sees the press: the release and all that follows it wait for
    // the next frame.
    std::size_t taken = 0;
    for (; taken < queue_.size(); ++taken) {
        Event& e = queue_[taken];
        // With down, up, down queued for button 0, this frame applies the first down; the next
        // applies the up and the second down.
        if (releasesWhatWentDownThisFrame(e)) break;
        switch (e.kind) {
        case Event::Button:
            if (!valid(e.code)) break;
            if (e.down) press(e.code);
            else release(e.code);
            break;
        case Event::Position: pointer_ = e.v; break;
        case Event::Key:
            // Key repeat sends more downs for a held key, which make no new edge. Both edge tests
            // must come before keysHeld_ changes.
            if (e.down && !keysHeld_.count(e.name)) keysDown_.insert(e.name);
            if (!e.down && keysHeld_.count(e.name)) keysUp_.insert(e.name);
            if (e.down) keysHeld_.insert(e.name);
            else keysHeld_.erase(e.name);
            break;
        case Event::TouchBegin: {
            if (!multiTouch_ && !touches_.empty()) break; // only one touch is tracked
            bool first = touches_.empty();
            touches_.push_back({e.code, e.v, {}, TouchPhase::Began});
            // The first touch drives the primary pointer, as a mouse would.
            if (first) {
                pointer_ = e.v;
                pointerFinger_ = e.code;
                press(0);
            }
            break;
        }
        case Event::TouchMove:
            for (std::size_t i = 0; i < touches_.size(); ++i) {
                Touch& t = touches_[i];
                if (t.fingerId != e.code) continue;
                t.position = t.position + e.v;
                // Moves add up within a frame: (2, 0) and (3, 0) give a delta of (5, 0).
                t.deltaPosition = t.deltaPosition + e.v;
                // Began outlasts a move in the same frame, since releasesWhatWentDownThisFrame
                // relies on it to hold back the end.
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                // The oldest touch still listed moves the pointer, so a second finger takes over
                // the position, without a new press, once the first is removed.
                if (i == 0) pointer_ = t.position;
            }
            break;
        case Event::TouchEnd:
            for (std::size_t i = 0; i < touches_.size(); ++i) {
                Touch& t = touches_[i];
                if (t.fingerId != e.code) continue;
                t.phase = TouchPhase::Ended;
                if (i == 0) {
                    if (pointerFinger_ == t.fingerId) pointerFinger_ = -1;
                    release(0);
                }
            }
            break;
        }
    }
    changed_ = taken > 0;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
    // Runs after the events because unclaimed_ holds copies, which need this frame's positions and
    // phases.
    if (!claimedFingers_.empty()) sortOutClaimedTouches();
}

// Judged against the edges set so far by the running beginFrame, so it must be asked before each
// event is applied, not for the whole queue beforehand.
bool Input::releasesWhatWentDownThisFrame(const Event& e) const {
    switch (e.kind) {
    case Event::Button: return !e.down && valid(e.code) && down_[e.code];
    case Event::Key: return !e.down && keysDown_.count(e.name) > 0;
    case Event::TouchEnd:
        for (const Touch& t : touches_)
            if (t.fingerId == e.code && t.phase == TouchPhase::Began) return true;
        return false;
    default: return false;
    }
}

bool Input::getKey(std::string_view name) const { return keysHeld_.count(std::string(name)) > 0; }
bool Input::getKeyDown(std::string_view name) const { return keysDown_.count(std::string(name)) > 0; }
bool Input::getKeyUp(std::string_view name) const { return keysUp_.count(std::string(name)) > 0; }

} // namespace engine
