// Scene lookups of the weapon's behaviours, made in the engine that runs the asking behaviour
// (`from`). A lookup the gun needs raises a content error that names the scene, the behaviour
// and what is missing; the quiet forms return null.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/ContentError.h"
#include "engine/scene/GameObject.h"

namespace engine {
struct RaycastHit;
class Animation;
class AnimationState;
class Animator;
} // namespace engine

namespace game {

// Name of the active scene of the engine that runs the object, for messages.
std::string activeSceneName(const engine::GameObject& any);

// Throws engine::ContentError with the message as given.
[[noreturn]] void contentError(std::string message);

engine::GameObject& requireObjectByPath(const engine::Component& from, std::string_view path, std::string_view behaviour);
engine::GameObject& requireObjectWithTag(const engine::Component& from, std::string_view tag, std::string_view behaviour);

// The main camera's ray through the pointer, cast into the world that runs `from` up to
// `maxDistance`: false when there is no main camera or nothing is hit.
bool raycastUnderPointer(const engine::Component& from, float maxDistance, engine::RaycastHit& hit);

// Null when there is no such object.
engine::GameObject* findObjectByPath(const engine::Component& from, std::string_view path);
engine::GameObject* findObjectWithTag(const engine::Component& from, std::string_view tag);
engine::GameObject* findObjectByName(const engine::Component& from, std::string_view name);

namespace detail {
[[noreturn]] void missingComponent(const engine::GameObject& object, std::string_view component, std::string_view behaviour);

template <class T>
constexpr std::string_view componentLabel() {
    if constexpr (requires { T::kTypeName; }) return T::kTypeName;
    else return "renderer";
}
} // namespace detail

// The component of type T on the object; a content error when there is none.
template <class T>
T& requireComponent(engine::GameObject& object, std::string_view behaviour) {
    if (T* c = object.getComponent<T>()) return *c;
    detail::missingComponent(object, detail::componentLabel<T>(), behaviour);
}

template <class T>
T& requireComponentAt(const engine::Component& from, std::string_view path, std::string_view behaviour) {
    return requireComponent<T>(requireObjectByPath(from, path, behaviour), behaviour);
}

template <class T>
T& requireComponentWithTag(const engine::Component& from, std::string_view tag, std::string_view behaviour) {
    return requireComponent<T>(requireObjectWithTag(from, tag, behaviour), behaviour);
}

// A clip the behaviour plays by name: "no clip \"AK-47 fire\" on the Animation of parts in scene
// AK-47, needed by Prebacaj; add it to the scene file".
engine::AnimationState& requireClip(engine::Animation& player, std::string_view clip, std::string_view behaviour);
void requireAnimatorState(const engine::Animator& animator, std::string_view state, std::string_view behaviour);

// An editor reference that must be set: "Prebacaj of trigger in scene AK-47 has no MovableRep
// set; set it in the scene file".
template <class T>
T& requireField(const engine::Ref<T>& field, std::string_view fieldName, const engine::GameObject& owner,
                std::string_view behaviour) {
    if (T* p = field.get()) return *p;
    contentError(std::string(behaviour) + " of " + owner.path() + " in scene " + activeSceneName(owner) + " has no " +
                 std::string(fieldName) + " set; set it in the scene file");
}

} // namespace game
