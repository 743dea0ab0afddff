// The engine: its scene set and routine scheduler behind the public calls, and the frame
// loop, one function per phase in the order a frame runs them.
#include "engine/loop/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/loop/LocalAdScreen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// The engine created last. Each constructor saves the previous one and the destructor puts it
// back, so nested engines must be destroyed in reverse order of creation.
Engine* gCurrent = nullptr;
} // namespace

// --- engine

Engine::Engine(Services services) : SceneHost(time_, input_, trace_), services_(services), scenes_(this) {
    // Checked before gCurrent is set: a constructor that throws runs no destructor, so nothing
    // would restore the old value.
    if (!services_.prefs || !services_.log || !services_.reachability || !services_.urls || !services_.app)
        throw std::invalid_argument("engine services: prefs, log, reachability, urls and app are required");
    previous_ = gCurrent;
    gCurrent = this;
    // The local provider's videos and banner are drawn by the engine, over every scene.
    if (auto* local = dynamic_cast<LocalAdProvider*>(services_.ads)) {
        GameObject& screen = scenes_.persistent().createObject("LocalAdScreen");
        screen.addComponent<LocalAdScreen>(local);
        screen.addComponent<LocalAdScreenPress>(local);
    }
}

Engine::~Engine() {
    // Routines go first, while the objects that own them still exist. gCurrent is restored last,
    // so code run by this teardown can still reach the engine through current().
    routines_.destroyAll();
    // Scenes are freed without running hooks: the program is shutting down.
    scenes_.freeAll();
    gCurrent = previous_;
}

Engine& Engine::current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

// --- scenes

void Engine::setBuildList(std::vector<SceneEntry> entries) { scenes_.setBuildList(std::move(entries)); }

int Engine::buildIndexOf(std::string_view name) const { return scenes_.buildIndexOf(name); }

const SceneEntry* Engine::buildEntry(int index) const { return scenes_.buildEntry(index); }

void Engine::loadScene(int buildIndex) { scenes_.loadAtFrameEnd(buildIndex); }

void Engine::loadSceneNow(int buildIndex) {
    // Inside a frame the scene being iterated must not vanish: load at the frame's end.
    if (iterating_) {
        scenes_.loadAtFrameEnd(buildIndex);
        return;
    }
    doLoad(buildIndex);
}

Scene& Engine::newEmptyScene(std::string name, int buildIndex) {
    // The caller gets the new scene back at once, so this cannot be put off to the frame's end as
    // a load can; it refuses instead.
    if (iterating_) throw std::logic_error("newEmptyScene inside a frame");
    return scenes_.newEmpty(std::move(name), buildIndex);
}

void Engine::doLoad(int buildIndex) {
    scenes_.replaceActive(buildIndex);
    // Emitted before the listeners are told, so the scene event comes ahead of whatever they
    // trace.
    if (trace_) emit(TraceEvent{0, "scene", {}}.with("name", activeScene().name()).with("index", std::int64_t{buildIndex}));
    scenes_.notifyLoaded();
}

void Engine::dontDestroyOnLoad(GameObject& root) { scenes_.dontDestroyOnLoad(root); }

void Engine::addSceneLoadedListener(std::function<void(Scene&)> fn) { scenes_.addSceneLoadedListener(std::move(fn)); }

GameObject* Engine::findWithTag(std::string_view tag) const { return scenes_.findWithTag(tag); }

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const { return scenes_.findAllWithTag(tag); }

GameObject* Engine::findByName(std::string_view name) const { return scenes_.findByName(name); }

GameObject* Engine::findByPath(std::string_view path) const { return scenes_.findByPath(path); }

Camera* Engine::mainCamera() const { return scenes_.mainCamera(); }

// --- objects

GameObject& Engine::instantiate(const GameObject& original, Vector3 position, Quaternion rotation) {
    return scenes_.instantiate(original, position, rotation);
}

void Engine::destroy(GameObject& object) { object.scene().destroy(object); }

void Engine::destroy(GameObject& object, float delaySeconds) {
    // Due times are on the game clock: a delay of 2 asked for at time 10 falls due at 12. The
    // reference is resolved again then, and an entry whose object is gone is skipped. Even a delay
    // of 0 waits for the end of a frame.
    pendingDestroy_.push_back({Ref<GameObject>(&object), time_.time + static_cast<double>(delaySeconds)});
}

void Engine::setScreenSize(int w, int h) {
    if (w <= 0 || h <= 0) throw std::invalid_argument("screen size must be positive");
    screenWidth_ = w;
    screenHeight_ = h;
}

void Engine::setSafeInsets(SafeInsets insets) {
    // Negative, infinite and NaN insets become 0: -4 is stored as 0, while 12 stays 12.
    auto kept = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    safeInsets_ = {kept(insets.left), kept(insets.bottom), kept(insets.right), kept(insets.top)};
}

// --- routines

void Engine::startRoutine(Behaviour& owner, Routine routine) { routines_.start(owner, std::move(routine), time_); }

void Engine::stopRoutines(Behaviour& owner) { routines_.stop(owner); }

std::size_t Engine::runningRoutines() const { return routines_.running(); }

// --- the frame loop

void Engine::frame(float deltaTime) {
    if (!(deltaTime >= 0)) deltaTime = 0; // also catches NaN
    // The clock advances by the clamped value, so after a long stall game time falls behind real
    // time instead of jumping.
    deltaTime = std::min(deltaTime, Time::kMaxFrameTime);
    time_.deltaTime = deltaTime;
    time_.time += deltaTime;
    ++time_.frameCount;

    // While this is set, loadSceneNow defers its load and newEmptyScene throws, because the phases
    // below are walking the scenes. It is cleared on an exception too, or those calls would stay
    // blocked between frames.
    iterating_ = true;
    try {
        // The order matters: pointers are routed before behaviours run, so a control can claim a
        // press before an update reads it, and starts come before the steps and updates, which
        // pass over behaviours not yet started.
        input_.beginFrame();
        pointers_.route(*this, input_);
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
    // Outside the try block, so a frame that throws skips it: due destructions and a waiting load
    // remain for the next frame that completes.
    runDestructionAndLoading();
}

// `act` on each behaviour that `wants` picks (asked first: it is cheaper than the liveness test)
// and that is enabled on a live, active object.
template <class Wants, class Act>
void Engine::forEachLiveBehaviourIn(const std::vector<Behaviour*>& index, const Wants& wants, const Act& act) {
    // Behaviours added during the walk are appended and wait for the next walk.
    std::size_t n = index.size();
    // The size is read again on each turn because a callback may leave the index shorter than it
    // was at the start.
    for (std::size_t i = 0; i < n && i < index.size(); ++i) {
        Behaviour* b = index[i];
        if (!wants(*b)) continue;
        if (!b->enabled() || !b->enabledCalled_) continue;
        GameObject& o = b->gameObject();
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        act(*b);
    }
}

void Engine::runStarts() {
    for (Scene* s : {&scenes_.active(), &scenes_.persistent()}) {
        // Only the behaviours not started yet, and only when one may have become ready since
        // the last pass: most frames start none. One enabled during the pass sets it again.
        if (!s->takeStartsDue() || s->unstartedIndex().empty()) continue;
        forEachLiveBehaviourIn(
            s->unstartedIndex(), [](const Behaviour& b) { return !b.started_; },
            [](Behaviour& b) {
                // Set before the call, so a start() that throws is not run again on the next
                // frame.
                b.started_ = true;
                b.start();
            });
        s->forgetStarted();
    }
}

void Engine::runFixedSteps() {
    // Time left over carries into the next frame. If the step were 0.02, a delta of 0.05 would run
    // 2 steps and keep 0.01; another 0.05 would make 0.06 and run 3.
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    const double step = Time::kFixedStep;
    // The tolerance counts a sum that rounding left just short of a full step. The subtraction may
    // then go slightly below zero, which is why the accumulator is reset to 0 after the loop.
    while (time_.fixedAccumulator + kTimeEpsilon * 1e-3 >= step) {
        // Tested only when another step is due, so a frame that needs exactly the maximum keeps
        // its remainder.
        if (steps == Time::kMaxFixedStepsPerFrame) {
            time_.fixedAccumulator = 0; // drop the backlog of a stall
            break;
        }
        time_.fixedAccumulator -= step;
        ++steps;
        for (Scene* s : {&scenes_.active(), &scenes_.persistent()}) {
            bool defaultRan = false;
            forEachLiveBehaviourIn(
                s->fixedUpdateIndex(), [](const Behaviour& b) { return b.started_ && !b.noFixedUpdate_; },
                [&](Behaviour& b) {
                    b.fixedUpdate();
                    // The flag was clear when the behaviour was picked, so finding it set here
                    // means it changed during the call; later steps then pass this behaviour over.
                    defaultRan |= b.noFixedUpdate_;
                });
            // Left until the walk is over, so that it cannot shift entries the loop is still
            // stepping through.
            if (defaultRan) s->forgetDefaultHooks();
        }
    }
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
    time_.fixedStepsThisFrame = steps;
}

void Engine::runUpdates() {
    for (Scene* s : {&scenes_.active(), &scenes_.persistent()}) {
        bool defaultRan = false;
        // A behaviour that became ready after runStarts has not been started, so it gets no update
        // until a later frame.
        forEachLiveBehaviourIn(
            s->updateIndex(), [](const Behaviour& b) { return b.started_ && !b.noUpdate_; },
            [&](Behaviour& b) {
                b.update();
                defaultRan |= b.noUpdate_;
            });
        // Once for each behaviour whose type has no update of its own.
        if (defaultRan) s->forgetDefaultHooks();
    }
}

// Resumed after the updates and before animation, so routines see this frame's updates and
// animation sees the results of both.
void Engine::runRoutines() { routines_.resumeDue(time_); }

void Engine::runAnimation() {
    float dt = time_.deltaTime;
    for (Scene* s : {&scenes_.active(), &scenes_.persistent()}) {
        const auto& index = s->timedIndex();
        std::size_t n = index.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = index[i];
            // Disabled, destroyed or inactive components miss this delta for good: only the
            // current frame's time is passed, so nothing catches up later.
            if (c->enabled() && !c->gameObject().destroyed() && c->gameObject().activeInHierarchy()) c->advance(dt);
        }
    }
}

void Engine::runDestructionAndLoading() {
    if (!pendingDestroy_.empty()) {
        // The tolerance lets a due time that rounding puts just ahead of the clock count in this
        // frame.
        auto due = [this](const PendingDestroy& p) { return time_.time + kTimeEpsilon >= p.dueTime; };
        // Due entries are copied out and erased before anything is destroyed, so a destruction
        // that queues another delayed one cannot upset a walk over pendingDestroy_.
        std::vector<PendingDestroy> now;
        for (auto& p : pendingDestroy_)
            if (due(p)) now.push_back(p);
        pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(), due), pendingDestroy_.end());
        for (auto& p : now)
            if (GameObject* o = p.object.get()) destroy(*o);
    }
    // A negative index means no load is waiting. Collection follows the load, so it works on the
    // scene that is active by then.
    if (int index = scenes_.takePendingLoad(); index >= 0) doLoad(index);
    scenes_.active().collect();
    scenes_.persistent().collect();
}

void Engine::emit(TraceEvent event) {
    if (!trace_) return;
    // The frame number is stamped here, which is why the callers above and below pass 0.
    event.frame = time_.frameCount;
    trace_->record(event);
}

void Engine::logLine(std::string_view line) {
    services_.log->log(line);
    if (trace_) emit(TraceEvent{0, "log", {}}.with("line", std::string(line)));
}

void Engine::debugLine(std::string_view line) {
    services_.log->debug(line);
    // Traced under the same "log" name as logLine, so the trace does not tell debug lines from
    // ordinary ones; only the log service gets them by separate calls.
    if (trace_) emit(TraceEvent{0, "log", {}}.with("line", std::string(line)));
}

} // namespace engine
