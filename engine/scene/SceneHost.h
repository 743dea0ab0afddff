// What a scene's components reach of the engine that runs the scene: frame time, the screen,
// input, the services, the trace, the routine scheduler and the other scenes. The frame loop
// implements it; components find it through their scene, never through a global.
#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Trace.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace engine {

class Behaviour;
class Camera;
class GameObject;
class Input;
class PreferenceStore;
class Scene;
struct Services;

// Screen pixels along each edge that the device covers or rounds off (a notch, a rounded corner,
// a home bar): the scene still draws there, but controls keep inside. None in a window.
struct SafeInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SafeInsets&) const = default;
};

class SceneHost {
public:
    // Read every frame by many components, so they are plain reads of the engine's own state.
    const Time& time() const { return *time_; }
    Input& input() { return *input_; }
    bool tracing() const { return *trace_ != nullptr; }

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual SafeInsets safeInsets() const { return {}; }
    virtual Services& services() = 0;
    virtual PreferenceStore& prefs() = 0;

    // A line for the debug log, also traced.
    virtual void logLine(std::string_view line) = 0;
    // A line that follows a behaviour's working, for its developer: traced like any other, but
    // the player's log leaves it out unless asked (DebugLog::debug).
    virtual void debugLine(std::string_view line) = 0;
    virtual void emit(TraceEvent event) = 0;

    virtual void startRoutine(Behaviour& owner, Routine routine) = 0;
    virtual void stopRoutines(Behaviour& owner) = 0;

    // The scenes whose objects queries and drawing see: the loaded one and the one that
    // survives loads.
    virtual Scene& activeScene() = 0;
    virtual Scene& persistentScene() = 0;
    // Called after each load, after the new scene's awake/onEnable and before its start.
    virtual void addSceneLoadedListener(std::function<void(Scene&)> fn) = 0;
    // Replaces the active scene with the one at this build index at the end of the frame.
    // Throws std::out_of_range for an index outside the build list.
    virtual void loadScene(int buildIndex) = 0;
    // Lookups over the active scene, then the persistent one (active objects only).
    virtual GameObject* findWithTag(std::string_view tag) const = 0;
    virtual GameObject* findByName(std::string_view name) const = 0;
    virtual GameObject* findByPath(std::string_view path) const = 0;
    // The camera that draws the screen and turns the pointer into rays, or null.
    virtual Camera* mainCamera() const = 0;
    // Moves a root object (and its children) into the scene that survives loads.
    virtual void dontDestroyOnLoad(GameObject& root) = 0;
    virtual GameObject& instantiate(const GameObject& original, Vector3 position, Quaternion rotation) = 0;
    virtual void destroy(GameObject& object) = 0;
    virtual void destroy(GameObject& object, float delaySeconds) = 0;

protected:
    SceneHost(const Time& time, Input& input, TraceSink* const& trace) : time_(&time), input_(&input), trace_(&trace) {}
    ~SceneHost() = default;

private:
    const Time* time_;
    Input* input_;
    TraceSink* const* trace_;
};

} // namespace engine
