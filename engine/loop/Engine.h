// The running engine: the build list and the loaded scenes, the frame loop, frame routines,
// input, time and the services. Components reach it as their scene's host; Engine::current()
// is for the program's entry points and tests.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Trace.h"
#include "engine/core/Vector3.h"
#include "engine/input/Input.h"
#include "engine/loop/PointerRouting.h"
#include "engine/loop/RoutineScheduler.h"
#include "engine/loop/SceneSet.h"
#include "engine/render/Camera.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/Time.h"
#include "engine/services/Services.h"

namespace engine {

class Behaviour;
class GameObject;
class Scene;

class Engine final : public SceneHost {
public:
    explicit Engine(Services services);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Throws std::logic_error when no engine exists.
    static Engine& current();
    static Engine* currentOrNull();

    // --- scenes
    void setBuildList(std::vector<SceneEntry> entries);
    int sceneCount() const { return scenes_.sceneCount(); }
    // Build index of a scene name, or -1.
    int buildIndexOf(std::string_view name) const;
    const SceneEntry* buildEntry(int index) const;
    // Loads at the end of this frame (the frame loop's loading phase). Throws
    // std::out_of_range for an index outside the build list.
    void loadScene(int buildIndex) override;
    // Loads now: the old scene's objects are gone, the new ones have had awake and onEnable,
    // and their start runs in the next frame.
    void loadSceneNow(int buildIndex);
    // An empty live scene, for tests and tools that build objects in code.
    Scene& newEmptyScene(std::string name, int buildIndex = -1);
    Scene& activeScene() override { return scenes_.active(); }
    Scene& persistentScene() override { return scenes_.persistent(); }
    // Moves a root object (and its children) into the scene that survives loads.
    void dontDestroyOnLoad(GameObject& root) override;
    // Called after each load, after the new scene's awake/onEnable and before its start.
    void addSceneLoadedListener(std::function<void(Scene&)> fn) override;

    // --- lookups over the active scene, then the persistent one (active objects only)
    GameObject* findWithTag(std::string_view tag) const override;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* findByName(std::string_view name) const override;
    GameObject* findByPath(std::string_view path) const override;
    Camera* mainCamera() const override;

    // --- objects
    GameObject& instantiate(const GameObject& original, Vector3 position, Quaternion rotation) override;
    void destroy(GameObject& object) override;
    void destroy(GameObject& object, float delaySeconds) override;

    // --- the frame loop
    // Runs one whole frame with the given frame time (clamped to 1/3 s).
    void frame(float deltaTime);
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    // Hands presses to the on-screen controls right after input is sampled.
    PointerRouting& pointers() { return pointers_; }
    int screenWidth() const override { return screenWidth_; }
    int screenHeight() const override { return screenHeight_; }
    void setScreenSize(int w, int h);
    SafeInsets safeInsets() const override { return safeInsets_; }
    // An inset that is negative or not finite counts as 0.
    void setSafeInsets(SafeInsets insets);

    // --- routines
    void startRoutine(Behaviour& owner, Routine routine) override;
    void stopRoutines(Behaviour& owner) override;
    std::size_t runningRoutines() const;

    // --- services and trace
    Services& services() override { return services_; }
    PreferenceStore& prefs() override { return *services_.prefs; }
    DebugLog& log() { return *services_.log; }
    // A line for the debug log, also traced.
    void logLine(std::string_view line) override;
    void debugLine(std::string_view line) override;
    void setTrace(TraceSink* sink) { trace_ = sink; }
    bool tracing() const { return trace_ != nullptr; }
    void emit(TraceEvent event) override;

private:
    struct PendingDestroy {
        Ref<GameObject> object;
        double dueTime;
    };

    void runStarts();
    void runFixedSteps();
    void runUpdates();
    void runRoutines();
    void runAnimation();
    void runDestructionAndLoading();

    template <class Wants, class Act>
    void forEachLiveBehaviourIn(const std::vector<Behaviour*>& index, const Wants& wants, const Act& act);
    void doLoad(int buildIndex);

    Services services_;
    SceneSet scenes_;

    Time time_;
    Input input_;
    PointerRouting pointers_;
    int screenWidth_ = 1280, screenHeight_ = 720;
    SafeInsets safeInsets_;

    RoutineScheduler routines_;
    std::vector<PendingDestroy> pendingDestroy_;
    bool iterating_ = false;

    TraceSink* trace_ = nullptr;
    Engine* previous_ = nullptr;
};

} // namespace engine
