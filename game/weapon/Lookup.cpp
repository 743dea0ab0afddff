/*
 * Finds objects, components, clips and animator states for the weapon's behaviours. The quiet find
 * functions pass the question to the host of the asking component; the require functions build on
 * them or on a search of their own, and turn a failure into a content error. The failing paths end
 * in contentError, which throws, so a reference that is returned always points to something found.
 */
#include "game/weapon/Lookup.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"

namespace game {

namespace {
// For path "sounds/shell 1" the text reads: no object at path sounds/shell 1 in scene X, needed by
// ParticleSound; add it to the scene file.
[[noreturn]] void missing(const engine::Component& from, std::string what, std::string_view behaviour) {
    contentError("no object " + what + " in scene " + activeSceneName(from.gameObject()) + ", needed by " +
                 std::string(behaviour) + "; add it to the scene file");
}
} // namespace

// Names the host's active scene, which need not be the scene the object itself belongs to.
std::string activeSceneName(const engine::GameObject& any) { return any.scene().host().activeScene().name(); }

void contentError(std::string message) { throw engine::ContentError(std::move(message)); }

engine::GameObject& requireObjectByPath(const engine::Component& from, std::string_view path, std::string_view behaviour) {
    if (engine::GameObject* o = findObjectByPath(from, path)) return *o;
    // missing does not return, which is why no return statement follows it.
    missing(from, "at path " + std::string(path), behaviour);
}

engine::GameObject& requireObjectWithTag(const engine::Component& from, std::string_view tag, std::string_view behaviour) {
    if (engine::GameObject* o = findObjectWithTag(from, tag)) return *o;
    missing(from, "tagged \"" + std::string(tag) + "\"", behaviour);
}

// Callers should read hit only after true: with no main camera the function leaves before anything
// is written to it.
bool raycastUnderPointer(const engine::Component& from, float maxDistance, engine::RaycastHit& hit) {
    engine::SceneHost& e = from.host();
    // The camera is looked up only when asked: the search walks the scene.
    engine::Camera* camera = e.mainCamera();
    if (!camera) return false;
    const engine::Vector3 p = e.input().mousePosition();
    return engine::Physics::raycast(e, camera->screenPointToRay({p.x, p.y}), hit, maxDistance);
}

engine::GameObject* findObjectByPath(const engine::Component& from, std::string_view path) {
    return from.host().findByPath(path);
}
engine::GameObject* findObjectWithTag(const engine::Component& from, std::string_view tag) {
    return from.host().findWithTag(tag);
}
engine::GameObject* findObjectByName(const engine::Component& from, std::string_view name) {
    return from.host().findByName(name);
}

// The state is looked up on each call and nothing is cached here, so a clip that is missing shows
// up at the call that needs it.
engine::AnimationState& requireClip(engine::Animation& player, std::string_view clip, std::string_view behaviour) {
    if (engine::AnimationState* s = player.state(clip)) return *s;
    contentError("no clip \"" + std::string(clip) + "\" on the Animation of " + player.gameObject().path() + " in scene " +
                 activeSceneName(player.gameObject()) + ", needed by " + std::string(behaviour) + "; add it to the scene file");
}

void requireAnimatorState(const engine::Animator& animator, std::string_view state, std::string_view behaviour) {
    // Compares whole names, case included; an Animator without states goes straight to the error.
    for (auto& s : animator.states)
        if (s.name == state) return;
    contentError("no state \"" + std::string(state) + "\" in the Animator of " + animator.gameObject().path() + " in scene " +
                 activeSceneName(animator.gameObject()) + ", needed by " + std::string(behaviour) + "; add it to the scene file");
}

// The failing half of the requireComponent template. component is the type's kTypeName, or
// "renderer" for a type that has none.
void detail::missingComponent(const engine::GameObject& object, std::string_view component, std::string_view behaviour) {
    contentError("object " + object.path() + " in scene " + activeSceneName(object) + " has no " + std::string(component) +
                 ", needed by " + std::string(behaviour) + "; add one in the scene file");
}

} // namespace game
