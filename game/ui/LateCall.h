// A deferred call: tests a condition at once and then once a frame, runs an action the first
// time it holds, and removes itself (with its own object when it made one).
#pragma once
#include <functional>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class SceneHost;
} // namespace engine

namespace game {

class LateCall : public engine::ComponentType<LateCall, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "LateCall";
    using Condition = std::function<bool()>;

    // A new deferred call on `go`, or, when `go` is null or gone, on a new object named
    // "LateCall" of the host's active scene that goes with it.
    static LateCall& Create(engine::SceneHost& host, engine::GameObject* go);

    // Starts waiting. A missing condition is a caller error: std::invalid_argument at the
    // first test.
    void Call(Condition condition, std::function<void()> onFinished);
    engine::Routine CallAfterConditionCor(Condition condition, std::function<void()> onFinished);

    bool isMineObject() const { return _isMineObject; }

private:
    bool _isMineObject = false;
};

} // namespace game
