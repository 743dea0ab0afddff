// An object of the scene graph: a name, a tag, an active flag, a transform and components.
// Its Scene owns it; it owns its transform and its components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class Behaviour;

class GameObject : public Object {
public:
    GameObject(std::string name, Scene& scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs onEnable/onDisable (and awake on first activation) of the objects it switches.
    void setActive(bool on);
    bool destroyed() const { return destroyed_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->retired_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->retired_) out.push_back(t);
        return out;
    }
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    // Takes ownership; in a running scene an active object's new behaviour gets awake and onEnable.
    Component& addComponent(std::unique_ptr<Component> component);
    // Destroys one component now: a behaviour's onDisable runs and its routines stop, references
    // to it read as missing and lookups no longer see it; it is freed with the frame's
    // destroyed objects. Does nothing for a component of another object or one already gone.
    void destroyComponent(Component& component);
    // Every component, destroyed ones included until the next collection.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    // The components that advance with time, in component order.
    const std::vector<Component*>& timedComponents() const { return timed_; }

    // "Canvas/status/Text": names from the root of this object's hierarchy.
    std::string path() const;
    // A descendant by a relative path of child names ("status/Text"), or null.
    GameObject* findChild(std::string_view relativePath) const;

private:
    friend class Scene;
    friend class Engine;
    void freeRetiredComponents();

    std::string name_;
    std::string tag_;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Component*> timed_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
};

} // namespace engine
