#include "app/runner/Runner.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <ostream>

#include "app/runner/ObjectFields.h"
#include "app/runner/PointerDriver.h"
#include "app/runner/ScriptError.h"
#include "app/runner/StoredPreference.h"
#include "app/runner/StreamLog.h"
#include "app/runner/TracingAppServices.h"
#include "app/runner/TracingBridge.h"
#include "app/runner/TracingPreferenceStore.h"
#include "app/runner/TracingUrlOpener.h"
#include "app/runner/ValueMatch.h"
#include "engine/core/ContentError.h"
#include "engine/content/FieldAccess.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/StoreError.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/DesktopAppServices.h"
#include "engine/services/DesktopBridge.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

#include "app/runner/Backend.h"

namespace app {

namespace {

using engine::Engine;
using engine::FieldAccess;
using engine::GameObject;
using engine::TraceEvent;
using engine::Vector2;
using engine::Vector3;

// An `expect` that did not hold; the message says what was read and what was expected.
class ExpectFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A build index, or -1 when the word is no scene of the list.
int sceneIndex(const std::vector<engine::SceneEntry>& list, const std::string& word) {
    int index = -1;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), index);
    if (ec == std::errc() && end == word.data() + word.size())
        return index >= 0 && index < static_cast<int>(list.size()) ? index : -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == word) return static_cast<int>(i);
    return -1;
}

std::string sceneList(const std::vector<engine::SceneEntry>& list) {
    if (list.empty()) return "the build list is empty";
    std::string out = "the build list has";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : " ") + std::to_string(i) + " " + list[i].name;
    return out;
}

// One run: the engine with its services, and the runner's own view of the pointer.
class Session {
public:
    Session(const Script& script, const std::vector<engine::SceneEntry>& buildList, const RunnerOptions& options,
            engine::PreferenceStore& store, RunSummary& summary)
        : script_(script), buildList_(buildList), options_(options), store_(store), summary_(summary),
          prefs_(store, hook()), urls_(urlsBase_, hook()), app_(appBase_, hook()), bridge_(bridgeBase_, hook()),
          ads_(hook()), engine_(services()) {
        engine_.setBuildList(buildList);
        engine_.setScreenSize(1280, 720);
        engine_.setTrace(options.trace);
        engine_.addSceneLoadedListener([this](engine::Scene& scene) {
            ++summary_.sceneLoads;
            summary_.scenes.push_back(scene.name());
        });
    }

    void exec(const Command& c);
    double gameTime() const { return engine_.time().time; }

private:
    using Hook = std::function<void(TraceEvent)>;
    Hook hook() {
        return [this](TraceEvent e) { engine_.emit(std::move(e)); };
    }
    engine::Services services() {
        engine::Services s;
        s.prefs = &prefs_;
        s.log = &log_;
        s.reachability = &reachability_;
        s.urls = &urls_;
        s.app = &app_;
        s.bridge = &bridge_;
        s.ads = &ads_;
        return s;
    }

    [[noreturn]] void bad(const std::string& message) const { throw ScriptError(script_.file, line_, message); }
    std::string inScene() { return " in scene " + engine_.activeScene().name(); }

    void frames(long long n) {
        for (long long i = 0; i < n; ++i) {
            ads_.deliverResults();
            engine_.frame(dt_);
            ++summary_.frames;
        }
    }

    GameObject& find(const Target& t) {
        GameObject* o = nullptr;
        switch (t.kind) {
        case Target::Kind::Tag: o = engine_.findWithTag(t.value); break;
        case Target::Kind::Path: o = engine_.findByPath(t.value); break;
        case Target::Kind::Name: o = engine_.findByName(t.value); break;
        }
        if (o) return *o;
        switch (t.kind) {
        case Target::Kind::Tag: bad("no active object tagged " + t.value + inScene());
        case Target::Kind::Path: bad("no object at path " + t.value + inScene());
        case Target::Kind::Name: bad("no active object named " + t.value + inScene());
        }
        bad("no object " + t.text());
    }

    template <class C>
    C& control(const Command& c, const char* what) {
        GameObject& o = find(c.target);
        C* w = o.getComponent<C>();
        if (!w) bad("object " + o.path() + " has no " + std::string(C::kTypeName) + " to " + what);
        if (!o.activeInHierarchy()) bad("object " + o.path() + " is not active, so a touch cannot reach its " + std::string(C::kTypeName));
        return *w;
    }

    engine::Camera& camera() {
        engine::Camera* cam = engine_.mainCamera();
        if (!cam) bad("no active camera" + inScene() + " to aim with");
        return *cam;
    }
    float pixelsPerWorldUnit() {
        float size = camera().orthographicSize;
        if (!(size > 0)) bad("the camera's orthographicSize is not above 0, so world units have no size on screen");
        return static_cast<float>(engine_.screenHeight()) / (2.0f * size);
    }
    Vector2 point(const Command& c) {
        if (!c.x.world) return {c.x.value, c.y.value};
        Vector3 s = camera().worldToScreenPoint({c.x.value, c.y.value, 0});
        return {s.x, s.y};
    }
    Vector2 distance(const Command& c) {
        float ppu = c.x.world || c.y.world ? pixelsPerWorldUnit() : 1.0f;
        return {c.x.world ? c.x.value * ppu : c.x.value, c.y.world ? c.y.value * ppu : c.y.value};
    }
    Vector2 colliderPoint(const Target& t) {
        GameObject& o = find(t);
        Vector3 world;
        if (auto* box = o.getComponent<engine::BoxCollider>()) world = box->worldCenter();
        else if (auto* box2 = o.getComponent<engine::BoxCollider2D>()) world = box2->worldCenter();
        else if (auto centre = pointer_.widgetCentre(o)) return *centre;
        else bad("object " + o.path() + " has no BoxCollider or BoxCollider2D to aim at, nor a widget on a canvas");
        Vector3 s = camera().worldToScreenPoint(world);
        return {s.x, s.y};
    }

    FieldAccess::Value evaluate(const Query& q);

    const Script& script_;
    const std::vector<engine::SceneEntry>& buildList_;
    const RunnerOptions& options_;
    engine::PreferenceStore& store_;  // the script writes here directly: its writes are not the game's
    RunSummary& summary_;

    StreamLog log_{*options_.err};
    engine::FixedReachability reachability_{true};
    engine::RecordingUrlOpener urlsBase_{&log_};  // a headless run never starts a browser
    engine::DesktopAppServices appBase_;
    engine::DesktopBridge bridgeBase_;
    TracingPreferenceStore prefs_;
    TracingUrlOpener urls_;
    TracingAppServices app_;
    TracingBridge bridge_;
    engine::LocalAdProvider ads_;
    Engine engine_;
    PointerDriver pointer_{engine_, [this](long long n) { frames(n); }};

    int line_ = 0;
    float dt_ = 1.0f / 60.0f;
    double fps_ = 60.0;
};

FieldAccess::Value Session::evaluate(const Query& q) {
    using Kind = FieldAccess::Kind;
    switch (q.kind) {
    case Query::Kind::Field: return ObjectFields::read(find(q.target), q.name);
    case Query::Kind::Pref: {
        auto v = storedPreference(store_, q.name);
        if (!v) return {Kind::Text, "none"};
        if (auto* i = std::get_if<std::int32_t>(&*v)) return {Kind::Int, std::to_string(*i)};
        if (auto* f = std::get_if<float>(&*v)) return {Kind::Float, FieldAccess::formatFloat(*f)};
        return {Kind::Text, std::get<std::string>(*v)};
    }
    case Query::Kind::Text: {
        GameObject& o = find(q.target);
        auto* text = o.getComponent<engine::Text>();
        if (!text) bad("object " + o.path() + " has no Text");
        return {Kind::Text, text->text()};
    }
    case Query::Kind::Active: return {Kind::Bool, find(q.target).activeInHierarchy() ? "true" : "false"};
    case Query::Kind::Scene: return {Kind::Text, engine_.activeScene().name()};
    case Query::Kind::Index: return {Kind::Int, std::to_string(engine_.activeScene().buildIndex())};
    }
    return {};
}

void Session::exec(const Command& c) {
    line_ = c.line;
    engine::Input& input = engine_.input();
    switch (c.op) {
    case Op::Fps:
        fps_ = c.number;
        dt_ = static_cast<float>(1.0 / c.number);
        break;
    case Op::Dt:
        dt_ = c.number;
        fps_ = 1.0 / c.number;
        break;
    case Op::Screen: engine_.setScreenSize(c.count, c.count2); break;
    case Op::PrefInt: store_.setInt(c.name, c.count); break;
    case Op::PrefFloat: store_.setFloat(c.name, c.number); break;
    case Op::PrefString: store_.setString(c.name, c.value); break;
    case Op::PrefDelete: store_.deleteKey(c.name); break;
    case Op::PrefClear: store_.deleteAll(); break;
    case Op::Online: reachability_.setOnline(c.flag); break;
    case Op::AdsInit: ads_.setInitializes(c.flag); break;
    case Op::AdsReady: ads_.setReady(c.name, c.flag); break;
    case Op::AdsResult:
        ads_.queueResult(c.adResult == AdResultWord::Finished  ? engine::AdService::ShowResult::Finished
                         : c.adResult == AdResultWord::Skipped ? engine::AdService::ShowResult::Skipped
                                                               : engine::AdService::ShowResult::Failed);
        break;
    case Op::Load:
        try {
            engine_.loadSceneNow(sceneIndex(buildList_, c.name));
        } catch (const engine::ContentError& e) {
            throw engine::ContentError("load " + c.name + ": " + e.what());
        }
        break;
    case Op::Set: {
        GameObject& o = find(c.target);
        ObjectFields::write(o, c.name, c.value);
        break;
    }
    case Op::Frames: frames(c.count); break;
    case Op::Seconds: frames(std::llround(static_cast<double>(c.number) * fps_)); break;
    case Op::PressTarget: pointer_.press(colliderPoint(c.target), 0); break;
    case Op::PressAt: pointer_.press(point(c), 0); break;
    case Op::MoveTarget: pointer_.moveTo(colliderPoint(c.target)); break;
    case Op::MoveTo: pointer_.moveTo(point(c)); break;
    case Op::MoveBy: pointer_.moveTo(pointer_.position() + distance(c)); break;
    case Op::Drag: pointer_.drag(distance(c), c.count); break;
    case Op::Release: pointer_.release(0); break;
    case Op::TapTarget: pointer_.tap(colliderPoint(c.target), 0); break;
    case Op::TapAt: pointer_.tap(point(c), 0); break;
    case Op::RightClickTarget: pointer_.tap(colliderPoint(c.target), 1); break;
    case Op::RightClickAt: pointer_.tap(point(c), 1); break;
    case Op::TouchBegin:
        if (auto error = pointer_.touchBegin(c.count, point(c)); !error.empty()) bad(error);
        break;
    case Op::TouchMove:
        if (auto error = pointer_.touchMove(c.count, distance(c)); !error.empty()) bad(error);
        break;
    case Op::TouchEnd:
        if (auto error = pointer_.touchEnd(c.count); !error.empty()) bad(error);
        break;
    case Op::KeyDown: input.queueKey(c.name, true); break;
    case Op::KeyUp: input.queueKey(c.name, false); break;
    case Op::KeyTap:
        input.queueKey(c.name, true);
        frames(1);
        input.queueKey(c.name, false);
        frames(1);
        break;
    case Op::Accel: input.setAcceleration({c.vector[0], c.vector[1], c.vector[2]}); break;
    case Op::Click: pointer_.click(control<engine::Button>(c, "click")); break;
    case Op::PointerDown: pointer_.pressDown(control<engine::PointerTrigger>(c, "press")); break;
    case Op::PointerUp: pointer_.pressUp(control<engine::PointerTrigger>(c, "release")); break;
    case Op::Toggle: {
        auto& toggle = control<engine::Toggle>(c, "switch");
        if (toggle.takesPresses()) toggle.setIsOn(c.flag);  // as a touch on a locked toggle does nothing
        break;
    }
    case Op::Slider: {
        auto& slider = control<engine::Slider>(c, "move");
        if (slider.takesPresses()) slider.setValue(c.number);
        break;
    }
    case Op::Print: *options_.out << printable(evaluate(c.query)) << '\n'; break;
    case Op::Expect: {
        FieldAccess::Value v = evaluate(c.query);
        if (!valueMatches(v, c.value))
            throw ExpectFailure(script_.file + ":" + std::to_string(c.line) + ": expect failed: " + c.query.text + " is `" +
                                printable(v) + "`, expected `" + c.value + "`");
        break;
    }
    case Op::Screenshot: {
        std::string error;
        auto save = options_.screenshot;
        if (!save) {
            if (const auto* backend = loadBackend(error)) save = backend->saveScreenshot;
        }
        if (!save) {
            // No renderer is not the script's fault: say so and go on.
            *options_.err << script_.file << ":" << c.line << ": screenshot: " << error << "; " << c.name << " not written\n";
            break;
        }
        if (!save(engine_, c.name, error)) bad(error);
        break;
    }
    }
    ++summary_.commands;
}

} // namespace

Runner::Runner(std::vector<engine::SceneEntry> buildList, RunnerOptions options)
    : buildList_(std::move(buildList)), options_(options) {
    if (!options_.out) options_.out = &std::cout;
    if (!options_.err) options_.err = &std::cerr;
}

int Runner::run(const Script& script) {
    summary_ = {};
    std::ostream& err = *options_.err;

    // Every scene the script names must be there before anything runs.
    for (const Command& c : script.commands)
        if (c.op == Op::Load && sceneIndex(buildList_, c.name) < 0) {
            err << ScriptError(script.file, c.line, "load: no scene `" + c.name + "`; expected a build index or name (" +
                                                        sceneList(buildList_) + ")")
                       .what()
                << '\n';
            return kBadScript;
        }

    engine::MemoryPreferenceStore memory;
    std::unique_ptr<engine::SqlitePreferenceStore> disk;
    engine::PreferenceStore* store = &memory;
    if (options_.dataDir) {
        try {
            StreamLog log(err);
            disk = engine::SqlitePreferenceStore::open(engine::resolveDataFolder(options_.dataDir), &log);
            store = disk.get();
        } catch (const std::exception& e) {
            err << "slidelock: --data-dir " << *options_.dataDir << ": " << e.what() << '\n';
            return kBadScript;
        }
    }

    Session session(script, buildList_, options_, *store, summary_);
    const Command* current = nullptr;
    auto where = [&] { return script.file + ":" + std::to_string(current ? current->line : 0) + ": "; };
    try {
        for (const Command& c : script.commands) {
            current = &c;
            session.exec(c);
        }
    } catch (const ScriptError& e) {
        err << e.what() << '\n';
        return kBadScript;
    } catch (const ExpectFailure& e) {
        err << e.what() << '\n';
        return kFailed;
    } catch (const FieldAccess::Error& e) {
        err << where() << e.what() << '\n';
        return kBadScript;
    } catch (const engine::ContentError& e) {
        err << where() << e.what() << '\n';
        return kBadScript;
    } catch (const std::exception& e) {
        err << "runtime error at " << script.file << ":" << (current ? current->line : 0) << ": " << e.what() << '\n';
        return kFailed;
    }
    summary_.seconds = session.gameTime();
    return kRanToEnd;
}

std::vector<engine::SceneEntry> contentBuildList(const std::filesystem::path& contentDir,
                                                 const engine::ComponentRegistry& registry) {
    return engine::makeSceneEntries(engine::loadBuildList(contentDir / "build.json"), registry);
}

} // namespace app
