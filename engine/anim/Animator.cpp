/*
 * Runs the state machine frame by frame: `advance` moves the current state's time and then tries
 * the transitions. States are entered through `play` and `enter`, which set the time, trace the
 * change and start the state's clip. Before that `current_` is out of range, and `currentState`
 * answers with the name that `advance` will try to play.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Animation.h"

#include "engine/core/LoopTime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"

namespace engine {

namespace {
// `currentState` returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;
}

int Animator::stringToHash(std::string_view name) {
    // Unsigned, so the multiplication wraps modulo 2^32. An empty name gives 2166136261, which is
    // -2128831035 as an int.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::enter(std::size_t index, float normalizedTime) {
    current_ = index;
    // From share of the length to seconds: 0.5 of a 2 second state starts at 1.
    stateTime_ = normalizedTime * states[index].length;
    SceneHost& e = host();
    if (e.tracing())
        e.emit(TraceEvent{0, "animator", {}}
                   .with("path", gameObject().path())
                   .with("state", states[index].name)
                   .with("speed", static_cast<double>(speed)));
    showState(states[index]);
}

void Animator::showState(const AnimatorStateInfo& state) {
    if (state.clip.empty()) return;
    if (Animation* player = gameObject().getComponent<Animation>()) player->play(state.clip);
}

bool Animator::play(std::string_view state, int /*layer*/, float normalizedTime) {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) {
            enter(i, normalizedTime);
            return true;
        }
    return false;
}

bool Animator::play(int hash, int /*layer*/, float normalizedTime) {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (stringToHash(states[i].name) == hash) {
            enter(i, normalizedTime);
            return true;
        }
    return false;
}

void Animator::setBool(std::string_view name, bool value) {
    for (auto& p : parameters) {
        if (p.name != name) continue;
        p.value = value;
        SceneHost& e = host();
        if (e.tracing())
            e.emit(
                TraceEvent{0, "animator", {}}.with("path", gameObject().path()).with("parameter", p.name).with("value", value));
        // Applied at once, so the caller can already see the new state when `setBool` returns.
        applyTransitions();
        return;
    }
}

bool Animator::getBool(std::string_view name) const {
    for (auto& p : parameters)
        if (p.name == name) return p.value;
    return false;
}

const std::string& Animator::currentState() const {
    if (current_ < states.size()) return states[current_].name;
    return defaultState.empty() && !states.empty() ? states.front().name : (defaultState.empty() ? kNoState : defaultState);
}

float Animator::normalizedTime() const {
    if (current_ >= states.size()) return 0;
    float len = states[current_].length;
    // A state that does not loop counts on past its end: 3 seconds into a length of 2 gives 1.5.
    return len > 0 ? stateTime_ / len : 1.0f;
}

void Animator::applyTransitions() {
    // One transition per call: a chain is followed over the next frames.
    const std::string& cur = currentState();
    for (auto& t : transitions) {
        if (!t.from.empty() && t.from != cur) continue;
        // Without the first test, a transition from any state would restart its own target every
        // frame. A missing parameter reads as false.
        if (t.to == cur || getBool(t.parameter) != t.value) continue;
        if (play(t.to)) return;
    }
}

void Animator::advance(float dt) {
    if (current_ >= states.size()) {
        if (states.empty()) return;
        // When the default state's name matches none, the first state is taken without `enter`, so
        // there is no trace and no clip.
        if (!play(currentState())) current_ = 0;
    }
    const AnimatorStateInfo& s = states[current_];
    stateTime_ += dt * speed * s.speed;
    if (s.loop && s.length > 0) stateTime_ = wrapLoop(stateTime_, s.length).time;
    applyTransitions();
}

void Animator::fields(FieldVisitor& v) {
    v.field("states", states);
    v.field("parameters", parameters);
    v.field("transitions", transitions);
    v.field("defaultState", defaultState);
    v.field("speed", speed);
}

} // namespace engine
