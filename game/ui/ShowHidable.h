// The base of the panels that open and close with an animation: a four-valued state, the
// panel's own object switched on and off at the right moments with its companion objects, the
// animator states "Show" and "Hide", and a completion once the animation has played.
#pragma once
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "game/ui/IShowHideable.h"

namespace game {

// Showing a panel that shows, or hiding one that is hidden: a caller's mistake.
class InvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One companion object of a panel, as the scene file names it: { "object": "Canvas/shade" }.
struct DependObject {
    engine::Ref<engine::GameObject> object;
    void fields(engine::FieldVisitor& v) { v.field("object", object); }
};

class ShowHidable : public engine::ComponentType<ShowHidable, engine::Behaviour>, public IShowHideable {
public:
    static constexpr std::string_view kTypeName = "ShowHidable";

    int subscribeShowStateChanged(StateChangedHandler handler) override;
    void unsubscribeShowStateChanged(int subscription) override;

    // The panel object's own active flag, whatever its parents are.
    bool Showing() const override;
    ShowState CurrentShowState() const override { return currentShowState; }

    // Throw InvalidOperation, changing nothing, on a panel that shows (Show) or does not (Hide).
    void Show(bool animate, std::function<void()> completed) override;
    void Hide(bool animate, std::function<void()> completed) override;

    void onEnable() override;
    void onDisable() override;
    void fields(engine::FieldVisitor& v) override;

protected:
    static const int SHOW_HASH;
    static const int HIDE_HASH;

    virtual void OnShowCompleted() {}
    virtual void OnHideCompleted() {}
    void setShowing(bool value);
    void setCurrentShowState(ShowState state);

    engine::Ref<engine::Animator> anim;
    std::vector<DependObject> dependObjects;
    ShowState currentShowState = ShowState::Hide;

private:
    // True on the first frame the animator plays the state with that hash at 99 % or more.
    bool reached(int hash) const;

    struct Subscriber {
        int id;
        StateChangedHandler handler;
    };
    std::vector<Subscriber> showStateChanged_;
    int nextSubscription_ = 1;
};

} // namespace game
