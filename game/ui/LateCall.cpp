/*
 * Waits for a polled condition, runs an action once, then cleans up after itself. Create decides
 * which object carries the component and notes whether it made that object; Call joins the action
 * and the cleanup into one function, which the coroutine runs after its last test.
 */
#include "game/ui/LateCall.h"

#include <stdexcept>
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"

namespace game {

LateCall& LateCall::Create(engine::SceneHost& host, engine::GameObject* go) {
    if (go && go->alive() && !go->destroyed()) return go->addComponent<LateCall>();
    engine::GameObject& own = host.activeScene().createObject("LateCall");
    LateCall& call = own.addComponent<LateCall>();
    call._isMineObject = true;
    return call;
}

void LateCall::Call(Condition condition, std::function<void()> onFinished) {
    // Held as a Ref, not `this`: the action may destroy this component, and the cleanup must be
    // able to tell.
    engine::Ref<LateCall> self(this);
    auto finish = [self, onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
        LateCall* me = self.get();
        if (!me) return; // the action removed it already
        engine::GameObject& o = me->gameObject();
        // A borrowed object loses only this component.
        if (me->_isMineObject) me->host().destroy(o);
        else o.destroyComponent(*me);
    };
    startRoutine(CallAfterConditionCor(std::move(condition), std::move(finish)));
}

engine::Routine LateCall::CallAfterConditionCor(Condition condition, std::function<void()> onFinished) {
    if (!condition) throw std::invalid_argument("LateCall.Call: no condition given");
    while (!condition()) co_await engine::nextFrame();
    if (onFinished) onFinished();
}

} // namespace game
