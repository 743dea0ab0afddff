// Scene lookups of the weapon's behaviours. A lookup the gun needs raises a content error that
// names the scene, the behaviour and what is missing; the quiet forms return null.
#pragma once
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animation;
class AnimationState;
class Animator;
} // namespace engine

namespace game {

// Name of the active scene, for messages.
std::string activeSceneName();

// Throws engine::ContentError with the message as given.
[[noreturn]] void contentError(std::string message);

engine::GameObject& requireObjectByPath(std::string_view path, std::string_view behaviour);
engine::GameObject& requireObjectWithTag(std::string_view tag, std::string_view behaviour);

// Null when there is no such object.
engine::GameObject* findObjectByPath(std::string_view path);
engine::GameObject* findObjectWithTag(std::string_view tag);
engine::GameObject* findObjectByName(std::string_view name);

namespace detail {
[[noreturn]] void missingComponent(const engine::GameObject& object, std::string_view component,
                                   std::string_view behaviour);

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
T& requireComponentAt(std::string_view path, std::string_view behaviour) {
    return requireComponent<T>(requireObjectByPath(path, behaviour), behaviour);
}

template <class T>
T& requireComponentWithTag(std::string_view tag, std::string_view behaviour) {
    return requireComponent<T>(requireObjectWithTag(tag, behaviour), behaviour);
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
    contentError(std::string(behaviour) + " of " + owner.path() + " in scene " + activeSceneName() + " has no " +
                 std::string(fieldName) + " set; set it in the scene file");
}

} // namespace game
