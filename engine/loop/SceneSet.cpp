// The scene set: loading from the build list, surviving objects, copies and lookups.
#include "engine/loop/SceneSet.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

// Both scenes exist and are live from the start, so lookups can use them without a null test.
// Index -1 marks a scene that does not come from the build list.
SceneSet::SceneSet(SceneHost* host) : host_(host) {
    active_ = std::make_unique<Scene>("", -1, host_);
    active_->live_ = true;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, host_);
    persistent_->live_ = true;
}

SceneSet::~SceneSet() { freeAll(); }

void SceneSet::freeAll() {
    // Both scenes stop being live before either is freed, so nothing torn down with the first
    // finds the second still live. The null tests let the destructor call this again after an
    // earlier call.
    if (active_) active_->live_ = false;
    if (persistent_) persistent_->live_ = false;
    active_.reset();
    persistent_.reset();
}

void SceneSet::setBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }

int SceneSet::buildIndexOf(std::string_view name) const {
    // With duplicate names the first entry wins.
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

const SceneEntry* SceneSet::buildEntry(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return &buildList_[static_cast<std::size_t>(index)];
}

const SceneEntry& SceneSet::requireEntry(int buildIndex) const {
    const SceneEntry* entry = buildEntry(buildIndex);
    if (!entry) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) + " in the build list");
    return *entry;
}

void SceneSet::loadAtFrameEnd(int buildIndex) {
    // Checked now, so a bad index throws at the caller and leaves an earlier request in place. A
    // second valid request before the load replaces the first.
    requireEntry(buildIndex);
    pendingLoad_ = buildIndex;
}

Scene& SceneSet::newEmpty(std::string name, int buildIndex) {
    auto old = std::move(active_);
    // Objects go through destroy before the Scene that owns them is freed further down.
    for (GameObject* root : old->roots()) old->destroy(*root);
    active_ = std::make_unique<Scene>(std::move(name), buildIndex, host_);
    active_->live_ = true;
    old.reset();
    return *active_;
}

void SceneSet::replaceActive(int buildIndex) {
    // Throws for an unknown index before anything has changed. The new scene is built while not
    // yet live, and its objects are activated only once it has become the active one. Listeners
    // are not called here; notifyLoaded does that.
    const SceneEntry& entry = requireEntry(buildIndex);
    auto fresh = std::make_unique<Scene>(entry.name, buildIndex, host_);
    if (entry.build) entry.build(*fresh); // throws before the old scene is touched

    auto old = std::move(active_);
    for (GameObject* root : old->roots()) old->destroy(*root);
    active_ = std::move(fresh);
    active_->live_ = true;
    // Over the objects the file made: an awake that moves its object into the persistent scene
    // takes it out of this list, and objects made by a hook were activated when they were made.
    std::vector<GameObject*> made;
    // Pointers are gathered first because an awake can add or remove objects, which would break a
    // loop over the list itself. Each object is tested at its turn, since an earlier awake may
    // have destroyed or deactivated it.
    made.reserve(active_->objects_.size());
    for (auto& o : active_->objects_) made.push_back(o.get());
    for (GameObject* o : made)
        if (!o->destroyed() && o->activeInHierarchy()) activateObject(*o);
    // The old Scene is held until here, so it outlives the activation of the new objects.
    old.reset();
}

void SceneSet::notifyLoaded() {
    auto listeners = sceneLoaded_; // a listener may add another
    for (auto& fn : listeners) fn(*active_);
}

void SceneSet::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    // Any object of a tree may be passed: the whole tree moves from its root. A tree that is
    // already persistent is left alone, so repeated calls do nothing.
    if (&root->scene() == persistent_.get()) return;
    Scene& from = root->scene();
    std::vector<GameObject*> tree;
    // Takes itself as a parameter because a lambda cannot name itself to recurse. It gathers the
    // root and all its descendants, since children are owned by the scene's flat list and not by
    // their parent.
    auto collect = [&](auto& self, GameObject& o) -> void {
        tree.push_back(&o);
        for (Transform* c : o.transform().children()) self(self, c->gameObject());
    };
    collect(collect, *root);
    // Keep creation order within the moved tree.
    std::vector<std::unique_ptr<GameObject>> moved;
    for (auto it = from.objects_.begin(); it != from.objects_.end();) {
        if (std::find(tree.begin(), tree.end(), it->get()) != tree.end()) {
            // Ownership is moved out first, so the erase removes an empty pointer and frees no
            // object.
            moved.push_back(std::move(*it));
            it = from.objects_.erase(it);
        } else {
            ++it;
        }
    }
    // The objects were taken out of the list directly, so the scene's lookup index still has to be
    // told that it is out of date.
    from.indexDirty_ = true;
    for (auto& o : moved) persistent_->adopt(std::move(o));
}

void SceneSet::addSceneLoadedListener(std::function<void(Scene&)> fn) { sceneLoaded_.push_back(std::move(fn)); }

GameObject* SceneSet::findWithTag(std::string_view tag) const {
    if (GameObject* o = active_->findWithTag(tag)) return o;
    return persistent_->findWithTag(tag);
}

std::vector<GameObject*> SceneSet::findAllWithTag(std::string_view tag) const {
    // Matches in the active scene come before those in the persistent one.
    auto out = active_->findAllWithTag(tag);
    auto more = persistent_->findAllWithTag(tag);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

GameObject* SceneSet::findByName(std::string_view name) const {
    if (GameObject* o = active_->findByName(name)) return o;
    return persistent_->findByName(name);
}

GameObject* SceneSet::findByPath(std::string_view path) const {
    if (GameObject* o = active_->findByPath(path)) return o;
    return persistent_->findByPath(path);
}

Camera* SceneSet::mainCamera() const {
    if (Camera* c = mainCamera_.get();
        c && c->enabled() && c->gameObject().tag() == "MainCamera" && c->gameObject().activeInHierarchy())
        return c;
    // Reached when the remembered camera is gone, disabled, inactive or no longer tagged. The
    // first enabled camera stands in if no tagged one is found, with the active scene searched
    // first. It is not remembered, so a camera tagged later is picked up by the next call.
    Camera* fallback = nullptr;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (auto& o : s->objects()) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            Camera* c = o->getComponent<Camera>();
            if (!c || !c->enabled()) continue;
            if (o->tag() == "MainCamera") {
                mainCamera_ = c;
                return c;
            }
            if (!fallback) fallback = c;
        }
    }
    return fallback;
}

namespace {
// Copies an object and its subtree, parents before children. Transforms are copied as local
// values, so children keep their offsets when the caller places the root elsewhere.
GameObject& cloneInto(Scene& staging, const GameObject& src, GameObject* parent) {
    GameObject& copy = staging.createObject(src.name(), parent);
    copy.setTag(src.tag());
    copy.transform().setLocalPosition(src.transform().localPosition());
    copy.transform().setLocalRotation(src.transform().localRotation());
    copy.transform().setLocalScale(src.transform().localScale());
    copy.setActive(src.activeSelf());
    for (auto& c : src.components()) copy.addComponent(c->clone());
    // Children already destroyed but still attached are left out of the copy.
    for (Transform* child : src.transform().children())
        if (!child->gameObject().destroyed()) cloneInto(staging, child->gameObject(), &copy);
    return copy;
}
} // namespace

GameObject& SceneSet::instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
    // The copy is assembled in a scene that is not marked live, and activated only after the whole
    // tree has its components and final place.
    Scene staging("", -1, host_);
    GameObject& root = cloneInto(staging, original, nullptr);
    // The copy has no parent, so these local values are also its world position and rotation. The
    // scale stays that of the original.
    root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(rotation);
    // Marks where the copies begin: with 10 objects present and a copy of 3, activation starts at
    // index 10.
    std::size_t first = active_->objects_.size();
    for (auto& o : staging.objects_) active_->adopt(std::move(o));
    // The moves left null pointers behind; clearing them means staging is destroyed with an empty
    // list. Only ownership moved, so root still refers to the same object.
    staging.objects_.clear();
    // Goes by index because an awake that creates objects can make the vector reallocate, which
    // would invalidate an iterator.
    for (std::size_t i = first; i < active_->objects_.size(); ++i) {
        GameObject* o = active_->objects_[i].get();
        if (!o->destroyed() && o->activeInHierarchy()) activateObject(*o);
    }
    return root;
}

} // namespace engine
