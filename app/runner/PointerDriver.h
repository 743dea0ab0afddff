// How a script's pointer and touch commands reach the engine: queued as the window queues a
// mouse or a finger, so the frame loop hands them to the widget under them or to the game,
// and a `click` on a named widget goes to it through the same routing at once.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
class Engine;
class GameObject;
class PointerReceiver;
} // namespace engine

namespace app {

class PointerDriver {
public:
    // `frames` runs that many frames of the session.
    PointerDriver(engine::Engine& engine, std::function<void(long long)> frames);

    engine::Vector2 position() const { return pointer_; }
    void moveTo(engine::Vector2 p);
    // The button goes down in the next frame.
    void press(engine::Vector2 p, int button);
    void release(int button);
    // Press, a frame, release, a frame.
    void tap(engine::Vector2 p, int button);
    // Moves by `total` in `steps` equal steps, one a frame, without releasing.
    void drag(engine::Vector2 total, int steps);

    // Each returns what is wrong with the command, or an empty text.
    std::string touchBegin(int id, engine::Vector2 p);
    std::string touchMove(int id, engine::Vector2 delta);
    std::string touchEnd(int id);

    // A whole press on the widget now, or only its press or its release, at its centre.
    void click(engine::PointerReceiver& widget);
    void pressDown(engine::PointerReceiver& widget);
    void pressUp(engine::PointerReceiver& widget);

    // The screen pixel at the centre of the object's widget that presses reach; none when it
    // has none under a canvas.
    std::optional<engine::Vector2> widgetCentre(const engine::GameObject& object) const;

private:
    std::pair<int, engine::Vector2>* touch(int id);
    engine::Vector2 centreOf(engine::PointerReceiver& widget) const;

    engine::Engine& engine_;
    std::function<void(long long)> frames_;
    engine::Vector2 pointer_;
    std::vector<std::pair<int, engine::Vector2>> touches_; // the fingers down, first one first
};

} // namespace app
