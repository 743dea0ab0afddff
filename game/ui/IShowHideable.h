// What an animated panel offers the rest of the game: its state, whether it shows, opening and
// closing with a completion, and an event when its object is switched on or off.
#pragma once
#include <functional>

#include "game/ui/ShowState.h"

namespace game {

class IShowHideable {
public:
    // The sender and the object's new active flag.
    using StateChangedHandler = std::function<void(IShowHideable& sender, bool showing)>;

    virtual ~IShowHideable() = default;

    // Returns a number for unsubscribing.
    virtual int subscribeShowStateChanged(StateChangedHandler handler) = 0;
    virtual void unsubscribeShowStateChanged(int subscription) = 0;
    virtual bool Showing() const = 0;
    virtual ShowState CurrentShowState() const = 0;
    // `onFinished` may be empty.
    virtual void Show(bool animate, std::function<void()> onFinished) = 0;
    virtual void Hide(bool animate, std::function<void()> onFinished) = 0;
};

} // namespace game
