/*
 * Owns the objects in one flat list in creation order, while the transforms link them into a tree,
 * and derives from that list the indexes of behaviours and timed components. Destruction has two
 * stages: destroy runs onDisable and marks a tree, and collect frees it later. The indexes hold
 * raw pointers, so collect, adopt and release set indexDirty_ and the next read rebuilds them,
 * while a newly indexed component is appended.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneHost.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, SceneHost* host) : name_(std::move(name)), buildIndex_(buildIndex), host_(host) {}

SceneHost& Scene::host() const {
    if (!host_) throw std::logic_error("no engine is running");
    return *host_;
}

Scene::~Scene() {
    // Children before parents is not needed: nothing runs now, the objects are simply freed.
    objects_.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    // The world pose is not kept: the object's local pose now counts from the parent.
    if (parent) ref.transform().setParent(&parent->transform(), false);
    return ref;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

GameObject* Scene::findByName(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findByPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    // "Canvas/status/Text" splits into the root "Canvas" and the rest "status/Text"; a path
    // without a slash leaves the rest empty and names the root itself.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& o : objects_) {
        if (o->destroyed() || o->transform().parent() || o->name() != root) continue;
        // Roots may share a name, so when the rest is not found under one, the search goes on with
        // the next.
        if (GameObject* hit = rest.empty() ? o.get() : o->findChild(rest)) return hit;
    }
    return nullptr;
}

// destroy leaves the top of a dead tree without a parent, so the destroyed check is what keeps it
// out of the roots until it is collected.
std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

void Scene::destroyTree(GameObject& o) {
    if (o.destroyed_) return;
    bool wasActive = live_ && o.activeInHierarchy();
    // The hooks run before the object is marked destroyed and its references are retired, so
    // onDisable can still use them.
    if (wasActive) deactivateObject(o);
    o.destroyed_ = true;
    awaitingCollection_ = true;
    // Copy: children are detached as they go.
    auto children = o.transform().children();
    for (Transform* c : children) destroyTree(c->gameObject());
    for (auto& c : o.components_) c->retire();
    o.transform_.retire();
    o.retire();
}

void Scene::destroy(GameObject& object) {
    if (object.destroyed_) return;
    destroyTree(object);
    // Only the top is detached, which takes it out of a live parent's child list at once.
    object.transform().setParent(nullptr, false);
}

void Scene::collect() {
    // Runs every frame; most frames destroy nothing.
    if (!awaitingCollection_) return;
    awaitingCollection_ = false;
    // Unlink destroyed children from live parents first, then free.
    for (auto& o : objects_) {
        if (o->destroyed()) continue;
        auto& ch = o->transform_.children_;
        ch.erase(std::remove_if(ch.begin(), ch.end(), [](Transform* t) { return t->gameObject().destroyed(); }), ch.end());
    }
    // Reached only when awaitingCollection_ was set too, so destroying a single component has to
    // raise both flags.
    if (componentsRetired_) {
        componentsRetired_ = false;
        indexDirty_ = true;
        for (auto& o : objects_) o->freeRetiredComponents();
    }
    auto dead = std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed(); });
    // The indexes may still point at behaviours of the objects freed on the next line, so they
    // must be rebuilt before they are read again.
    if (dead != objects_.end()) indexDirty_ = true;
    objects_.erase(dead, objects_.end());
}

// Moves this one object and not its children, which need their own release and adopt; no lifecycle
// hook runs here.
void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    indexDirty_ = true;
}

void Scene::rebuildIndex() {
    behaviourIndex_.clear();
    timedIndex_.clear();
    unstartedIndex_.clear();
    updateIndex_.clear();
    fixedUpdateIndex_.clear();
    // Going by object and then by component gives the indexes one shared calling order.
    for (auto& o : objects_) {
        if (o->destroyed()) continue;
        for (Behaviour* b : o->behaviours()) {
            behaviourIndex_.push_back(b);
            if (!b->started()) unstartedIndex_.push_back(b);
            if (b->mayUpdate()) updateIndex_.push_back(b);
            if (b->mayFixedUpdate()) fixedUpdateIndex_.push_back(b);
        }
        for (Component* c : o->timedComponents()) timedIndex_.push_back(c);
    }
    indexDirty_ = false;
}

// Expects a fresh component: a behaviour goes into the unstarted and both update lists without a
// check of its flags. Appending puts it last until the next rebuild: with objects A and B, a
// second behaviour on A is walked as A1, B1, A2, and after a rebuild as A1, A2, B1.
void Scene::indexComponent(Component& c) {
    if (indexDirty_) return; // the next rebuild picks it up
    if (Behaviour* b = c.asBehaviour()) {
        behaviourIndex_.push_back(b);
        unstartedIndex_.push_back(b);
        updateIndex_.push_back(b);
        fixedUpdateIndex_.push_back(b);
    }
    if (c.advancesWithTime()) timedIndex_.push_back(&c);
}

// The reference stays valid, but indexComponent may grow the vector during a walk and so
// invalidate iterators; an index into it survives that.
const std::vector<Behaviour*>& Scene::behaviourIndex() {
    if (indexDirty_) rebuildIndex();
    return behaviourIndex_;
}

const std::vector<Component*>& Scene::timedIndex() {
    if (indexDirty_) rebuildIndex();
    return timedIndex_;
}

const std::vector<Behaviour*>& Scene::unstartedIndex() {
    if (indexDirty_) rebuildIndex();
    return unstartedIndex_;
}

const std::vector<Behaviour*>& Scene::updateIndex() {
    if (indexDirty_) rebuildIndex();
    return updateIndex_;
}

const std::vector<Behaviour*>& Scene::fixedUpdateIndex() {
    if (indexDirty_) rebuildIndex();
    return fixedUpdateIndex_;
}

// Erasing shifts the later entries down, so this belongs after a walk of these lists, not inside
// one. The order of the rest is kept.
void Scene::forgetDefaultHooks() {
    if (indexDirty_) return; // the rebuild leaves them out
    std::erase_if(updateIndex_, [](const Behaviour* b) { return !b->mayUpdate(); });
    std::erase_if(fixedUpdateIndex_, [](const Behaviour* b) { return !b->mayFixedUpdate(); });
}

void Scene::forgetStarted() {
    if (indexDirty_) return; // the rebuild leaves the started ones out
    // Entries of destroyed objects are still allocated until the next collection.
    std::erase_if(unstartedIndex_, [](const Behaviour* b) { return b->started(); });
}

// Gives up ownership without moving the object in memory, so transform links to it hold. Its scene
// pointer still names this scene until another adopts it. Null when the object is not in this
// scene.
std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    for (auto it = objects_.begin(); it != objects_.end(); ++it) {
        if (it->get() == &object) {
            auto out = std::move(*it);
            objects_.erase(it);
            indexDirty_ = true;
            return out;
        }
    }
    return nullptr;
}

} // namespace engine
