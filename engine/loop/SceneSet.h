// The engine's scenes: the build list, the active scene and the one whose objects survive
// loads, loading now or at the frame's end, and the lookups that search both.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {

class GameObject;
class Scene;
class SceneHost;

// One entry of the build list: the scene's name and how to fill an empty scene with its
// objects. A builder that throws leaves no part of its scene behind.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

class SceneSet {
public:
    // Starts with an empty live active scene and an empty persistent one. Every scene of the
    // set is run by `host`.
    explicit SceneSet(SceneHost* host);
    SceneSet(const SceneSet&) = delete;
    SceneSet& operator=(const SceneSet&) = delete;
    ~SceneSet();

    void setBuildList(std::vector<SceneEntry> entries);
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    // Build index of a scene name, or -1.
    int buildIndexOf(std::string_view name) const;
    const SceneEntry* buildEntry(int index) const;

    // Throws std::out_of_range for an index outside the build list.
    void loadAtFrameEnd(int buildIndex);
    // The build index asked for by loadAtFrameEnd, or -1; taking it clears the request.
    int takePendingLoad() { return std::exchange(pendingLoad_, -1); }
    // Builds the scene and puts it in place of the active one, whose objects are destroyed;
    // the new objects have had awake and onEnable. A builder that throws leaves the active
    // scene as it was. Throws std::out_of_range for an index outside the build list.
    void replaceActive(int buildIndex);
    // Tells the scene-loaded listeners that the active scene has just been loaded.
    void notifyLoaded();
    // Replaces the active scene by an empty live one.
    Scene& newEmpty(std::string name, int buildIndex);

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    // Moves a root object (and its children) into the scene that survives loads.
    void dontDestroyOnLoad(GameObject& root);
    void addSceneLoadedListener(std::function<void(Scene&)> fn);

    // Over the active scene, then the persistent one (active objects only).
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* findByName(std::string_view name) const;
    GameObject* findByPath(std::string_view path) const;
    Camera* mainCamera() const;

    // A copy of the object and its children in the active scene, already awake and enabled.
    GameObject& instantiate(const GameObject& original, Vector3 position, Quaternion rotation);
    // Frees both scenes without running hooks: the program is shutting down.
    void freeAll();

private:
    const SceneEntry& requireEntry(int buildIndex) const;

    SceneHost* host_;
    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
    int pendingLoad_ = -1;
    mutable Ref<Camera> mainCamera_; // checked on every use, searched again when it no longer qualifies
};

} // namespace engine
