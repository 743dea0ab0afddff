/*
 * Adds, switches and destroys components and objects, and turns those changes into lifecycle
 * calls. Whether an object is active is worked out on demand from its own flag and its ancestors'
 * flags, so switching one object can change a whole subtree. Destroying a component only marks it
 * and tells the scene; the scene's next collection comes back to free it, so pointers to it stay
 * valid until then.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

SceneHost& Component::host() const { return owner_->scene().host(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && !owner_->destroyed() && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    enabledChanged();
}

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Objects destroyed through the scene were retired there already, so retire has to tolerate a
    // second call.
    for (auto& c : components_) c->retire();
    transform_.retire();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

namespace {
void collectTree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) collectTree(c->gameObject(), out);
}
} // namespace

void GameObject::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    std::vector<GameObject*> tree;
    collectTree(*this, tree);
    // Taken before the flag changes, so that hooks run only for objects whose effective state
    // flips. Under an inactive parent both readings are false and nothing runs.
    std::vector<char> before;
    before.reserve(tree.size());
    for (GameObject* o : tree) before.push_back(o->activeInHierarchy());
    activeSelf_ = on;
    if (!scene_->live()) return;
    if (SceneHost* e = scene_->hostOrNull(); e && e->tracing())
        e->emit(TraceEvent{0, "active", {}}.with("path", path()).with("value", on));
    for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject* o = tree[i];
        if (o->destroyed_) continue;
        // Read afresh for each object, because a hook run earlier in this loop may have switched
        // it.
        bool now = o->activeInHierarchy();
        if (now == static_cast<bool>(before[i])) continue;
        if (now) activateObject(*o);
        else deactivateObject(*o);
    }
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (c.advancesWithTime()) timed_.push_back(&c);
    scene_->indexComponent(c);
    if (Behaviour* b = c.asBehaviour()) {
        behaviours_.push_back(b);
        if (scene_->live() && activeInHierarchy()) activateBehaviour(*b);
    }
    return c;
}

void GameObject::destroyComponent(Component& c) {
    if (c.owner_ != this || c.retired_) return;
    if (Behaviour* b = c.asBehaviour()) deactivateBehaviour(*b);
    // Written directly, so enabledChanged does not run on top of the deactivation above.
    c.enabled_ = false;
    c.retired_ = true;
    c.retire();
    scene_->componentsRetired_ = true;
    scene_->awaitingCollection_ = true;
}

void GameObject::freeRetiredComponents() {
    auto retired = [](const Component* c) { return c->retired_; };
    // The raw pointer lists are purged first: their test reads retired_ through pointers that
    // freeing components_ would leave dangling.
    std::erase_if(behaviours_, [&](Behaviour* b) { return retired(b); });
    std::erase_if(timed_, retired);
    std::erase_if(components_, [&](const std::unique_ptr<Component>& c) { return retired(c.get()); });
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

GameObject* GameObject::findChild(std::string_view relativePath) const {
    Transform* t = transform_.find(relativePath);
    return t ? &t->gameObject() : nullptr;
}

} // namespace engine
