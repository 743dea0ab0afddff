// A state machine of named states with boolean parameters and transitions on them. It plays a
// state by name or hash, has a speed, and reports the current state's hash and normalised time.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    // A clip of the animation player on the same object that shows the state: played when the
    // state is entered, so a state machine can move what it stands for. Empty: none.
    std::string clip = {};
    void fields(FieldVisitor& v) {
        v.field("name", name);
        v.field("length", length, Range::aboveZero());
        v.field("speed", speed);
        v.field("loop", loop);
        v.field("clip", clip);
    }
};

struct AnimatorParameter {
    std::string name;
    bool value = false;
    void fields(FieldVisitor& v) {
        v.field("name", name);
        v.field("value", value);
    }
};

// Goes from `from` ("" is any state) to `to` as soon as `parameter` equals `value`.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
    void fields(FieldVisitor& v) {
        v.field("from", from);
        v.field("to", to);
        v.field("parameter", parameter);
        v.field("value", value);
    }
};

class Animator : public ComponentType<Animator> {
public:
    static constexpr std::string_view kTypeName = "Animator";

    std::vector<AnimatorStateInfo> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    float speed = 1.0f;

    // 32-bit FNV-1a of the name, as a signed int.
    static int stringToHash(std::string_view name);

    // Starts a state from a normalised time; false when there is no such state.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    bool play(int stateHash, int layer = 0, float normalizedTime = 0.0f);
    void setBool(std::string_view parameter, bool value);
    // False for a parameter that does not exist.
    bool getBool(std::string_view parameter) const;

    const std::string& currentState() const;
    int currentStateShortNameHash() const { return stringToHash(currentState()); }
    float normalizedTime() const;

    bool advancesWithTime() const override { return true; }
    void advance(float dt) override;
    void fields(FieldVisitor& v) override;

private:
    void enter(std::size_t index, float normalizedTime);
    void showState(const AnimatorStateInfo& state);
    void applyTransitions();
    std::size_t current_ = static_cast<std::size_t>(-1);
    float stateTime_ = 0;
};

} // namespace engine
