#include "game/weapon/Lookup.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace game {

namespace {
[[noreturn]] void missing(std::string what, std::string_view behaviour) {
    contentError("no object " + what + " in scene " + activeSceneName() + ", needed by " + std::string(behaviour) +
                 "; add it to the scene file");
}
} // namespace

std::string activeSceneName() { return engine::Engine::current().activeScene().name(); }

void contentError(std::string message) { throw engine::ContentError(std::move(message)); }

engine::GameObject& requireObjectByPath(std::string_view path, std::string_view behaviour) {
    if (engine::GameObject* o = findObjectByPath(path)) return *o;
    missing("at path " + std::string(path), behaviour);
}

engine::GameObject& requireObjectWithTag(std::string_view tag, std::string_view behaviour) {
    if (engine::GameObject* o = findObjectWithTag(tag)) return *o;
    missing("tagged \"" + std::string(tag) + "\"", behaviour);
}

engine::GameObject* findObjectByPath(std::string_view path) { return engine::Engine::current().findByPath(path); }
engine::GameObject* findObjectWithTag(std::string_view tag) { return engine::Engine::current().findWithTag(tag); }
engine::GameObject* findObjectByName(std::string_view name) { return engine::Engine::current().findByName(name); }

engine::AnimationState& requireClip(engine::Animation& player, std::string_view clip, std::string_view behaviour) {
    if (engine::AnimationState* s = player.state(clip)) return *s;
    contentError("no clip \"" + std::string(clip) + "\" on the Animation of " + player.gameObject().path() +
                 " in scene " + activeSceneName() + ", needed by " + std::string(behaviour) + "; add it to the scene file");
}

void requireAnimatorState(const engine::Animator& animator, std::string_view state, std::string_view behaviour) {
    for (auto& s : animator.states)
        if (s.name == state) return;
    contentError("no state \"" + std::string(state) + "\" in the Animator of " + animator.gameObject().path() +
                 " in scene " + activeSceneName() + ", needed by " + std::string(behaviour) + "; add it to the scene file");
}

void detail::missingComponent(const engine::GameObject& object, std::string_view component, std::string_view behaviour) {
    contentError("object " + object.path() + " in scene " + activeSceneName() + " has no " + std::string(component) +
                 ", needed by " + std::string(behaviour) + "; add one in the scene file");
}

} // namespace game
