// A component attached to a scene object: engine parts (colliders, renderers, audio...) and
// the game's behaviours. The object owns its components.
#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Behaviour;
class FieldVisitor;
class MethodVisitor;
class SceneHost;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The engine that runs this component's scene; throws std::logic_error when none does.
    SceneHost& host() const;

    // The type name used in scene files ("BoxCollider", "Prebacaj").
    virtual std::string_view typeName() const = 0;
    // Editor fields, for the loader, the runner and tests.
    virtual void fields(FieldVisitor&) {}
    // The methods that persistent calls and animation events may name (behaviours only).
    virtual void methods(MethodVisitor&) {}
    // A copy for instantiate; references keep pointing where the original's did.
    virtual std::unique_ptr<Component> clone() const = 0;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual Behaviour* asBehaviour() { return nullptr; }
    // Components that move with time (animation players, animators, particle systems)
    // return true and are advanced once a frame, after the routines.
    virtual bool advancesWithTime() const { return false; }
    virtual void advance(float /*deltaTime*/) {}

protected:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    virtual void enabledChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool retired_ = false; // destroyed on its own, waiting to be freed
};

// Gives a component type its scene-file name and its copy.
// struct BoxCollider : ComponentType<BoxCollider> { static constexpr std::string_view kTypeName = "BoxCollider"; };
template <class Derived, class Base = Component>
class ComponentType : public Base {
public:
    using Base::Base;
    std::string_view typeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }
};

} // namespace engine
