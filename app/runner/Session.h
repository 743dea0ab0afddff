// One run of a script: the engine on the runner's services, and the runner's own view of the
// pointer and the fingers. Each command is executed by an overload of its own.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/runner/PointerDriver.h"
#include "app/runner/Runner.h"
#include "app/runner/RunnerServices.h"
#include "app/runner/Script.h"
#include "engine/content/FieldAccess.h"
#include "engine/core/Vector2.h"
#include "engine/loop/Engine.h"

namespace engine {
class Camera;
class GameObject;
class PreferenceStore;
} // namespace engine

namespace app {

// An `expect` that did not hold; the message says what was read and what was expected.
class ExpectFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The build index a script's word names (an index or a scene's name), or -1 when none.
int sceneIndex(const std::vector<engine::SceneEntry>& list, const std::string& word);

// The scenes of the list, for a message.
std::string sceneList(const std::vector<engine::SceneEntry>& list);

class Session {
public:
    // Everything given must outlive the session. The script writes the store directly: its
    // writes are not the game's, so they are not traced.
    Session(const Script& script, const std::vector<engine::SceneEntry>& buildList, const RunnerOptions& options,
            engine::PreferenceStore& store, RunSummary& summary);

    // Throws ScriptError when the command cannot be done as written, ExpectFailure, and what
    // the engine and the game throw.
    void execute(const ScriptCommand& command);
    double gameTime() const { return engine_.time().time; }

private:
    void execute(const FpsCommand& c);
    void execute(const DtCommand& c);
    void execute(const ScreenCommand& c);
    void execute(const PrefIntCommand& c);
    void execute(const PrefFloatCommand& c);
    void execute(const PrefStringCommand& c);
    void execute(const PrefDeleteCommand& c);
    void execute(const PrefClearCommand& c);
    void execute(const OnlineCommand& c);
    void execute(const AdsInitCommand& c);
    void execute(const AdsReadyCommand& c);
    void execute(const AdsResultCommand& c);
    void execute(const LoadCommand& c);
    void execute(const SetCommand& c);
    void execute(const SetClassCommand& c);
    void execute(const CallCommand& c);
    void execute(const FramesCommand& c);
    void execute(const SecondsCommand& c);
    void execute(const TouchBeginCommand& c);
    void execute(const TouchMoveCommand& c);
    void execute(const TouchEndCommand& c);
    void execute(const KeyDownCommand& c);
    void execute(const KeyUpCommand& c);
    void execute(const KeyTapCommand& c);
    void execute(const AccelCommand& c);
    void execute(const PrintCommand& c);
    void execute(const ExpectCommand& c);
    void execute(const ScreenshotCommand& c);
    void execute(const SeedCommand& c);
    void execute(const MalfunctionCommand& c);

    // The pointer and the controls it reaches (PointerCommands.cpp).
    void execute(const PressCommand& c);
    void execute(const MoveCommand& c);
    void execute(const MoveByCommand& c);
    void execute(const DragCommand& c);
    void execute(const ReleaseCommand& c);
    void execute(const TapCommand& c);
    void execute(const RightClickCommand& c);
    void execute(const ClickCommand& c);
    void execute(const PointerDownCommand& c);
    void execute(const PointerUpCommand& c);
    void execute(const ToggleCommand& c);
    void execute(const SliderCommand& c);
    engine::Vector2 placePoint(const Place& p);
    engine::Vector2 colliderPoint(const Target& t);
    // The screen pixel of an object under a canvas (its own position, moved by the nearest
    // anchor above it, as its widgets are placed); none when it is under no canvas.
    std::optional<engine::Vector2> canvasPoint(const engine::GameObject& o) const;
    // How near `over PATH TARGET` wants the object to the point the part is pressed at.
    static constexpr float kOverPixels = 2;
    template <class C>
    C& control(const Target& target, const char* what);

    [[noreturn]] void bad(const std::string& message) const;
    std::string inScene();
    void frames(long long n);
    engine::GameObject& find(const Target& t);
    engine::Camera& camera();
    float pixelsPerWorldUnit();
    engine::Vector2 point(Coord x, Coord y);
    engine::Vector2 distance(const Offset& d);
    engine::FieldAccess::Value evaluate(const Query& q);
    const engine::ComponentRegistry& registry() const;

    const Script& script_;
    const std::vector<engine::SceneEntry>& buildList_;
    const RunnerOptions& options_;
    engine::PreferenceStore& store_; // the script writes here directly: its writes are not the game's
    RunSummary& summary_;

    RunnerServices services_;
    engine::Engine engine_;
    PointerDriver pointer_{engine_, [this](long long n) { frames(n); }};

    int line_ = 0;
    float dt_ = 1.0f / 60.0f;
    double fps_ = 60.0;
};

} // namespace app
