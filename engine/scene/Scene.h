// A loaded scene: it owns its objects, in creation order (the order behaviours are called in),
// and answers lookups by tag, name and path.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Engine;
class Component;
class Behaviour;
class SceneHost;

class Scene {
public:
    // `host` is the engine that runs the scene; a scene that no engine runs (a tool reading
    // a scene file) has none.
    Scene(std::string name, int buildIndex, SceneHost* host = nullptr);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // A live scene runs lifecycle hooks as objects are created and switched; a scene being
    // built by a loader does not until the engine makes it live.
    bool live() const { return live_; }
    // The engine that runs the scene; throws std::logic_error when none does.
    SceneHost& host() const;
    bool hasHost() const { return host_ != nullptr; }
    SceneHost* hostOrNull() const { return host_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    // Tag and name lookups see only objects that are active in the hierarchy; a path names
    // its object exactly, so path lookups also find inactive ones (a closed menu's toggles).
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* findByName(std::string_view name) const;
    // "Canvas/status/Text": a root's name, then child names.
    GameObject* findByPath(std::string_view path) const;

    std::vector<GameObject*> roots() const;
    // Every object in creation order, destroyed ones included until the next collection.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Destroys the object and its children now: onDisable runs, references read as missing.
    void destroy(GameObject& object);
    // Frees the objects destroyed so far. Not to be called while behaviours are iterated.
    void collect();

    // Every behaviour and every time-driven component of the scene, in scene order; the frame
    // loop walks these instead of the whole tree. Entries of destroyed objects stay until the
    // next collection; components added meanwhile are appended.
    const std::vector<class Behaviour*>& behaviourIndex();
    const std::vector<class Component*>& timedIndex();
    // The behaviours of the index not started yet, in the same order, so that the frame's
    // start pass walks only those; forgetStarted drops the ones started since.
    const std::vector<class Behaviour*>& unstartedIndex();
    void forgetStarted();
    // A behaviour may have become ready to start (enabled, or its object moved in the tree);
    // the start pass passes over a scene where none may have since its last pass.
    void behaviourMayStart() { startsDue_ = true; }
    bool takeStartsDue() { return std::exchange(startsDue_, false) || indexDirty_; }
    // The behaviours of the index that may have an update (a fixed update) of their own, in the
    // same order, for the update walks; forgetDefaultHooks drops those found to have none.
    const std::vector<class Behaviour*>& updateIndex();
    const std::vector<class Behaviour*>& fixedUpdateIndex();
    void forgetDefaultHooks();

private:
    friend class Engine;
    friend class SceneSet;
    friend class GameObject;
    void rebuildIndex();
    void indexComponent(Component& c);
    std::vector<Behaviour*> behaviourIndex_;
    std::vector<Component*> timedIndex_;
    std::vector<Behaviour*> unstartedIndex_;
    std::vector<Behaviour*> updateIndex_;
    std::vector<Behaviour*> fixedUpdateIndex_;
    bool indexDirty_ = true;
    bool startsDue_ = true;
    bool awaitingCollection_ = false; // an object (or a component) was destroyed since the last collection
    bool componentsRetired_ = false; // some object holds a destroyed component
    void adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> release(GameObject& object);
    void destroyTree(GameObject& object);

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    SceneHost* host_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

} // namespace engine
