/*
 * Takes a panel through its four states and runs a completion at the end. Show and Hide test the
 * active flag, enter the animation state, start the animator and leave a LateCall on the panel's
 * object to poll reached(); with no animation wanted or no animator, the final state is set at
 * once. setCurrentShowState switches the object through setShowing, which tells the subscribers.
 */
#include "game/ui/ShowHidable.h"
#include "engine//scene/GameObject.h"
#include "game/ui/LateCall.h"

namespace game {

const int ShowHidable::SHOW_HASH = engine::Animator::stringToHash("Show");
const int ShowHidable::HIDE_HASH = engine::Animator::stringToHash("Hide");

int ShowHidable::subscribeShowStateChanged(StateChangedHandler handler) {
    // Numbers start at 1 and only count up, so an old number cannot remove a later subscriber.
    showStateChanged_.push_back({nextSubscription_, std::move(handler)});
    return nextSubscription_++;
}

void ShowHidable::unsubscribeShowStateChanged(int subscription) {
    std::erase_if(showStateChanged_, [&](const Subscriber& s) { return s.id == subscription; });
}

bool ShowHidable::Showing() const { return gameObject().activeSelf(); }

void ShowHidable::setShowing(bool value) {
    if (value == Showing()) return;
    gameObject().setActive(value);
    // Loops over a copy because a handler may subscribe or unsubscribe, which would invalidate the
    // iteration. A handler removed during the round is therefore still called in it.
    std::vector<Subscriber> now = showStateChanged_;
    for (Subscriber& s : now)
        if (s.handler) s.handler(*this, value);
}

void ShowHidable::setCurrentShowState(ShowState state) {
    if (state == currentShowState) return;
    // The object goes on as the opening animation begins and off only at Hide; HideAnimation
    // leaves it active so that the closing can be seen. The new state is stored last, so a
    // subscriber called from here still reads the old one.
    if ((state == ShowState::ShowAnimation || state == ShowState::Show) && !Showing()) setShowing(true);
    else if (state == ShowState::Hide && Showing()) setShowing(false);
    currentShowState = state;
}

bool ShowHidable::reached(int hash) const {
    engine::Animator* a = anim.get();
    // The hash is compared too, because another state that has played out would also pass the 0.99
    // test.
    return a && a->currentStateShortNameHash() == hash && a->normalizedTime() >= 0.99f;
}

void ShowHidable::Show(bool animate, std::function<void()> completed) {
    if (Showing()) throw InvalidOperation("Show: the panel " + gameObject().path() + " is already showing");
    setCurrentShowState(ShowState::ShowAnimation);
    auto done = [this, completed] {
        setCurrentShowState(ShowState::Show);
        OnShowCompleted();
        if (completed) completed();
    };
    if (animate && anim) {
        anim->play(SHOW_HASH);
        LateCall::Create(host(), &gameObject()).Call([this] { return reached(SHOW_HASH); }, done);
    } else {
        done();
    }
}

void ShowHidable::Hide(bool animate, std::function<void()> completed) {
    // A panel still opening or already closing counts as showing, so Hide is accepted then. The
    // wait it interrupts is dropped below, and that earlier call's completion does not run.
    if (!Showing()) throw InvalidOperation("Hide: the panel " + gameObject().path() + " is not showing");
    setCurrentShowState(ShowState::HideAnimation);
    // Cancels a completion that an earlier Show or Hide still waits for.
    if (auto* pending = gameObject().getComponent<LateCall>()) gameObject().destroyComponent(*pending);
    if (animate && anim) {
        anim->play(HIDE_HASH);
        LateCall::Create(host(), &gameObject())
            .Call([this] { return reached(HIDE_HASH); },
                  [this, completed] {
                      if (currentShowState == ShowState::Hide) return;
                      setCurrentShowState(ShowState::Hide);
                      OnHideCompleted();
                      if (completed) completed();
                  });
    } else {
        setCurrentShowState(ShowState::Hide);
        if (completed) completed();
    }
}

void ShowHidable::onEnable() {
    // An entry that is not set (or whose object is gone) is skipped.
    for (auto& o : dependObjects)
        if (engine::GameObject* g = o.object.get()) g->setActive(true);
}

void ShowHidable::onDisable() {
    for (auto& o : dependObjects)
        if (engine::GameObject* g = o.object.get()) g->setActive(false);
}

void ShowHidable::fields(engine::FieldVisitor& v) {
    v.field("anim", anim);
    v.field("dependObjects", dependObjects);
    v.field("currentShowState", currentShowState);
}

} // namespace game
