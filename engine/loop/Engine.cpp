#include "engine/loop/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/loop/Behaviour.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
// Frame times are summed in floating point; a wait that is due to within this much is due.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// --- awaitables

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::NextFrame;
    p.suspendedFrame = Engine::current().time().frameCount;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    const Time& t = Engine::current().time();
    p.wait = Routine::Wait::Seconds;
    p.suspendedFrame = t.frameCount;
    p.resumeAt = t.time + static_cast<double>(seconds);
}

// --- engine

Engine::Engine(Services services) : services_(services) {
    if (!services_.prefs || !services_.log || !services_.reachability || !services_.urls || !services_.app)
        throw std::invalid_argument("engine services: prefs, log, reachability, urls and app are required");
    previous_ = gCurrent;
    gCurrent = this;
    active_ = std::make_unique<Scene>("", -1);
    active_->live_ = true;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->live_ = true;
}

Engine::~Engine() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Scenes are freed without running hooks: the program is shutting down.
    active_->live_ = false;
    persistent_->live_ = false;
    active_.reset();
    persistent_.reset();
    gCurrent = previous_;
}

Engine& Engine::current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

void Engine::setBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }

int Engine::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

const SceneEntry* Engine::buildEntry(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return &buildList_[static_cast<std::size_t>(index)];
}

void Engine::loadScene(int buildIndex) {
    if (!buildEntry(buildIndex))
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) + " in the build list");
    pendingLoad_ = buildIndex;
}

void Engine::loadSceneNow(int buildIndex) {
    if (!buildEntry(buildIndex))
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) + " in the build list");
    // Inside a frame the scene being iterated must not vanish: load at the frame's end.
    if (iterating_) {
        pendingLoad_ = buildIndex;
        return;
    }
    doLoad(buildIndex);
}

Scene& Engine::newEmptyScene(std::string name, int buildIndex) {
    if (iterating_) throw std::logic_error("newEmptyScene inside a frame");
    auto old = std::move(active_);
    for (GameObject* root : old->roots()) old->destroy(*root);
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    active_->live_ = true;
    old.reset();
    return *active_;
}

void Engine::doLoad(int buildIndex) {
    const SceneEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    auto fresh = std::make_unique<Scene>(entry.name, buildIndex);
    if (entry.build) entry.build(*fresh);  // throws before the old scene is touched

    auto old = std::move(active_);
    for (GameObject* root : old->roots()) old->destroy(*root);
    active_ = std::move(fresh);
    active_->live_ = true;
    for (std::size_t i = 0; i < active_->objects_.size(); ++i) {
        GameObject* o = active_->objects_[i].get();
        if (!o->destroyed() && o->activeInHierarchy()) activateObject(*o);
    }
    old.reset();
    if (trace_)
        emit(TraceEvent{0, "scene", {}}.with("name", active_->name()).with("index", std::int64_t{buildIndex}));
    auto listeners = sceneLoaded_;  // a listener may add another
    for (auto& fn : listeners) fn(*active_);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (&root->scene() == persistent_.get()) return;
    Scene& from = root->scene();
    std::vector<GameObject*> tree;
    auto collect = [&](auto& self, GameObject& o) -> void {
        tree.push_back(&o);
        for (Transform* c : o.transform().children()) self(self, c->gameObject());
    };
    collect(collect, *root);
    // Keep creation order within the moved tree.
    std::vector<std::unique_ptr<GameObject>> moved;
    for (auto it = from.objects_.begin(); it != from.objects_.end();) {
        if (std::find(tree.begin(), tree.end(), it->get()) != tree.end()) {
            moved.push_back(std::move(*it));
            it = from.objects_.erase(it);
        } else {
            ++it;
        }
    }
    from.indexDirty_ = true;
    for (auto& o : moved) persistent_->adopt(std::move(o));
}

void Engine::addSceneLoadedListener(std::function<void(Scene&)> fn) { sceneLoaded_.push_back(std::move(fn)); }

GameObject* Engine::findWithTag(std::string_view tag) const {
    if (GameObject* o = active_->findWithTag(tag)) return o;
    return persistent_->findWithTag(tag);
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    auto out = active_->findAllWithTag(tag);
    auto more = persistent_->findAllWithTag(tag);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

GameObject* Engine::findByName(std::string_view name) const {
    if (GameObject* o = active_->findByName(name)) return o;
    return persistent_->findByName(name);
}

GameObject* Engine::findByPath(std::string_view path) const {
    if (GameObject* o = active_->findByPath(path)) return o;
    return persistent_->findByPath(path);
}

Camera* Engine::mainCamera() const {
    if (Camera* c = mainCamera_.get();
        c && c->enabled() && c->gameObject().tag() == "MainCamera" && c->gameObject().activeInHierarchy())
        return c;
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
GameObject& cloneInto(Scene& staging, const GameObject& src, GameObject* parent) {
    GameObject& copy = staging.createObject(src.name(), parent);
    copy.setTag(src.tag());
    copy.transform().setLocalPosition(src.transform().localPosition());
    copy.transform().setLocalRotation(src.transform().localRotation());
    copy.transform().setLocalScale(src.transform().localScale());
    copy.setActive(src.activeSelf());
    for (auto& c : src.components()) copy.addComponent(c->clone());
    for (Transform* child : src.transform().children())
        if (!child->gameObject().destroyed()) cloneInto(staging, child->gameObject(), &copy);
    return copy;
}
} // namespace

GameObject& Engine::instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
    Scene staging("", -1);
    GameObject& root = cloneInto(staging, original, nullptr);
    root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(rotation);
    std::size_t first = active_->objects_.size();
    for (auto& o : staging.objects_) active_->adopt(std::move(o));
    staging.objects_.clear();
    for (std::size_t i = first; i < active_->objects_.size(); ++i) {
        GameObject* o = active_->objects_[i].get();
        if (!o->destroyed() && o->activeInHierarchy()) activateObject(*o);
    }
    return root;
}

void Engine::destroy(GameObject& object) { object.scene().destroy(object); }

void Engine::destroy(GameObject& object, float delaySeconds) {
    pendingDestroy_.push_back({Ref<GameObject>(&object), time_.time + static_cast<double>(delaySeconds)});
}

void Engine::setScreenSize(int w, int h) {
    if (w <= 0 || h <= 0) throw std::invalid_argument("screen size must be positive");
    screenWidth_ = w;
    screenHeight_ = h;
}

// --- the frame loop

void Engine::frame(float deltaTime) {
    if (!(deltaTime >= 0)) deltaTime = 0;  // also catches NaN
    deltaTime = std::min(deltaTime, Time::kMaxFrameTime);
    time_.deltaTime = deltaTime;
    time_.time += deltaTime;
    ++time_.frameCount;

    iterating_ = true;
    try {
        input_.beginFrame();
        runStarts();
        runFixedSteps();
        runUpdates();
        runRoutines();
        runAnimation();
    } catch (...) {
        iterating_ = false;
        throw;
    }
    iterating_ = false;
    runDestructionAndLoading();
}

template <class Fn>
void Engine::forEachLiveBehaviour(Fn&& fn) {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        const auto& index = s->behaviourIndex();
        // Behaviours added during the walk are appended and wait for the next walk.
        std::size_t n = index.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = index[i];
            if (!b->enabled() || !b->enabledCalled_) continue;
            GameObject& o = b->gameObject();
            if (o.destroyed() || !o.activeInHierarchy()) continue;
            fn(*b);
        }
    }
}

void Engine::runStarts() {
    forEachLiveBehaviour([](Behaviour& b) {
        if (b.started_) return;
        b.started_ = true;
        b.start();
    });
}

void Engine::runFixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    const double step = Time::kFixedStep;
    while (time_.fixedAccumulator + kTimeEpsilon * 1e-3 >= step) {
        if (steps == Time::kMaxFixedStepsPerFrame) {
            time_.fixedAccumulator = 0;  // drop the backlog of a stall
            break;
        }
        time_.fixedAccumulator -= step;
        ++steps;
        forEachLiveBehaviour([](Behaviour& b) {
            if (b.started_) b.fixedUpdate();
        });
    }
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
    time_.fixedStepsThisFrame = steps;
}

void Engine::runUpdates() {
    forEachLiveBehaviour([](Behaviour& b) {
        if (b.started_) b.update();
    });
}

void Engine::startRoutine(Behaviour& owner, Routine routine) {
    routine.rethrowIfFailed();
    if (routine.done()) return;
    // A routine of a behaviour that is not running ends here, after its first step.
    if (!owner.alive() || !owner.isActiveAndEnabled() || !owner.gameObject().scene().live()) return;
    routines_.push_back({routine.release(), &owner, owner.id()});
}

void Engine::stopRoutines(Behaviour& owner) {
    for (auto& r : routines_) {
        if (!r.handle || !(r.ownerId == owner.id())) continue;
        if (r.handle == runningRoutine_) {
            cancelRunning_ = true;  // destroyed once it has suspended
        } else {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

std::size_t Engine::runningRoutines() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return bool(r.handle); }));
}

void Engine::resume(RoutineEntry& entry) {
    Routine::Handle h = entry.handle;
    runningRoutine_ = h;
    cancelRunning_ = false;
    h.resume();
    runningRoutine_ = {};
    if (h.done() || cancelRunning_) {
        std::exception_ptr error = h.promise().error;
        h.destroy();
        // `entry` may have moved if the routine started others; find it again by handle.
        for (auto& r : routines_)
            if (r.handle == h) r.handle = {};
        cancelRunning_ = false;
        if (error) std::rethrow_exception(error);
    }
}

void Engine::runRoutines() {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry entry = routines_[i];
        if (!entry.handle) continue;
        auto& p = entry.handle.promise();
        if (p.suspendedFrame >= time_.frameCount) continue;
        if (p.wait == Routine::Wait::Seconds && time_.time + kTimeEpsilon < p.resumeAt) continue;
        resume(entry);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.handle; }), routines_.end());
}

void Engine::runAnimation() {
    float dt = time_.deltaTime;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        const auto& index = s->timedIndex();
        std::size_t n = index.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = index[i];
            if (c->enabled() && !c->gameObject().destroyed() && c->gameObject().activeInHierarchy()) c->advance(dt);
        }
    }
}

void Engine::runDestructionAndLoading() {
    if (!pendingDestroy_.empty()) {
        auto due = [this](const PendingDestroy& p) { return time_.time + kTimeEpsilon >= p.dueTime; };
        std::vector<PendingDestroy> now;
        for (auto& p : pendingDestroy_)
            if (due(p)) now.push_back(p);
        pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(), due), pendingDestroy_.end());
        for (auto& p : now)
            if (GameObject* o = p.object.get()) destroy(*o);
    }
    if (pendingLoad_ >= 0) {
        int index = std::exchange(pendingLoad_, -1);
        doLoad(index);
    }
    collectAll();
}

void Engine::collectAll() {
    active_->collect();
    persistent_->collect();
}

void Engine::emit(TraceEvent event) {
    if (!trace_) return;
    event.frame = time_.frameCount;
    trace_->record(event);
}

void Engine::logLine(std::string_view line) {
    services_.log->log(line);
    if (trace_) emit(TraceEvent{0, "log", {}}.with("line", std::string(line)));
}

} // namespace engine
