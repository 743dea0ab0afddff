/*
 * Carries out a script's commands one at a time against an engine that the session owns. The
 * public execute() dispatches on the command's variant type to a private overload, which changes
 * the clock, the store, the services or the input, or reads the game back through evaluate().
 * Frames that commands here ask for run through frames(), also handed to the pointer driver, so ad
 * results and the frame count stay in step. Objects are looked up afresh for each command, so
 * nothing found is held across a scene change. Complaints about the script go through bad(), which
 * relies on line_ being set first.
 */
#include "app/runner/Session.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include "app/runner/ClassFields.h"
#include "app/runner/MethodCall.h"
#include "app/runner/ObjectFields.h"
#include "app/runner/ScriptError.h"
#include "app/runner/StoredPreference.h"
#include "app/runner/ValueMatch.h"
#include "engine/core/ContentError.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Text.h"

namespace app {

using engine::FieldAccess;
using engine::GameObject;
using engine::TraceEvent;
using engine::Vector2;
using engine::Vector3;

// A word that is wholly a number is taken as an index and never tried as a name: with three
// scenes, "7" gives -1 even if a scene is called "7". A partly numeric word such as "2nd", or a
// number too large for an int, falls through to the name search, where the first match wins.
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

// services_ is built before engine_, so the trace lambda it receives refers to an engine that does
// not exist yet; nothing may call it until both members are constructed. options.err is
// dereferenced here and must be set, while an unset dataDir becomes an empty path.
Session::Session(const Script& script, const std::vector<engine::SceneEntry>& buildList, const RunnerOptions& options,
                 engine::PreferenceStore& store, RunSummary& summary)
    : script_(script),
      buildList_(buildList),
      options_(options),
      store_(store),
      summary_(summary),
      services_(store, *options.err, [this](TraceEvent e) { engine_.emit(std::move(e)); }),
      engine_(services_.services(options.dataDir ? engine::resolveDataFolder(options.dataDir).string() : std::string(),
                                 options.art, options.capture)) {
    // Each run starts from the class-wide state of a fresh process, whatever ran before it.
    if (options.registry) options.registry->resetClassState();
    // The same list that sceneIndex() searches, so an index worked out here means the same scene
    // to the engine.
    engine_.setBuildList(buildList);
    engine_.setScreenSize(1280, 720);
    engine_.setTrace(options.trace);
    // Loads are counted from the engine's announcement, not in the `load` command, so one started
    // by the game itself is counted when it is announced too.
    engine_.addSceneLoadedListener([this](engine::Scene& scene) {
        ++summary_.sceneLoads;
        summary_.scenes.push_back(scene.name());
    });
    // The keys press the HUD's controls as in the window, with the keys the store names.
    if (options.bindKeys) options.bindKeys(engine_);
}

void Session::execute(const ScriptCommand& command) {
    // Set before the dispatch because error messages read it; the command count below comes after,
    // so a command that throws is not counted.
    line_ = command.line;
    std::visit([this](const auto& c) { execute(c); }, command.command);
    ++summary_.commands;
}

// --- the run's clock and screen

void Session::execute(const FpsCommand& c) {
    fps_ = c.fps;
    // dt_ and fps_ are kept as a pair, one for stepping frames and one for turning seconds into
    // frames: 50 fps gives a dt_ of 0.02.
    dt_ = static_cast<float>(1.0 / c.fps);
}

void Session::execute(const DtCommand& c) {
    dt_ = c.seconds;
    fps_ = c.seconds > 0 ? 1.0 / c.seconds : 0; // `seconds` refuses to count zero-time frames
}

void Session::execute(const ScreenCommand& c) {
    engine_.setScreenSize(c.width, c.height);
    engine_.setSafeInsets(c.insets);
}

void Session::execute(const FramesCommand& c) { frames(c.count); }

void Session::execute(const SecondsCommand& c) {
    if (dt_ == 0 && c.seconds > 0)
        bad("seconds: the frames of `dt 0` take no time, so no number of them lasts " + FieldAccess::formatFloat(c.seconds) +
            " s; use frames N, or set a frame time first");
    // Rounds to the nearest frame: at 60 fps, 0.51 s is 30.6 and runs 31 frames, while 0.008 s is
    // 0.48 and runs none. Truncating would lose a frame whenever a frame rate derived from `dt`
    // puts the product just under a whole number.
    frames(std::llround(static_cast<double>(c.seconds) * fps_));
}

void Session::frames(long long n) {
    for (long long i = 0; i < n; ++i) {
        // Delivered before the frame, so the game's code in that frame already sees the outcome of
        // an ad.
        services_.ads.deliverResults();
        engine_.frame(dt_);
        ++summary_.frames;
    }
}

// --- the store and the services the script sets

void Session::execute(const PrefIntCommand& c) { store_.setInt(c.key, c.value); }
void Session::execute(const PrefFloatCommand& c) { store_.setFloat(c.key, c.value); }
void Session::execute(const PrefStringCommand& c) { store_.setString(c.key, c.value); }
void Session::execute(const PrefDeleteCommand& c) { store_.deleteKey(c.key); }
void Session::execute(const PrefClearCommand&) { store_.deleteAll(); }

void Session::execute(const OnlineCommand& c) { services_.reachability.setOnline(c.online); }
void Session::execute(const AdsInitCommand& c) { services_.ads.setInitializes(c.initializes); }
void Session::execute(const AdsReadyCommand& c) { services_.ads.setReady(c.placement, c.ready); }

void Session::execute(const AdsResultCommand& c) {
    // Results are queued in the order written; a word other than Finished or Skipped counts as
    // Failed.
    for (AdResultWord r : c.results)
        services_.ads.queueResult(r == AdResultWord::Finished  ? engine::AdService::ShowResult::Finished
                                  : r == AdResultWord::Skipped ? engine::AdService::ShowResult::Skipped
                                                               : engine::AdService::ShowResult::Failed);
}

// --- scenes and fields

void Session::execute(const LoadCommand& c) {
    try {
        // A word that matches no scene goes to the engine as -1. The engine is given only the
        // index, so the script's own word is put in front of its message below.
        engine_.loadSceneNow(sceneIndex(buildList_, c.scene));
    } catch (const engine::ContentError& e) {
        throw engine::ContentError("load " + c.scene + ": " + e.what());
    }
}

void Session::execute(const SetCommand& c) {
    GameObject& o = find(c.target);
    ObjectFields::write(o, c.field, c.value);
}

void Session::execute(const SetClassCommand& c) { ClassFields::write(registry(), c.field, c.value); }

const engine::ComponentRegistry& Session::registry() const {
    // Class field commands, class field queries and `seed` all come through here, so a run without
    // component types ends in a script error instead of a null dereference.
    if (!options_.registry) bad("class fields: this run was given no component types");
    return *options_.registry;
}

void Session::execute(const CallCommand& c) { callMethod(find(c.target), c.method, c.argument); }

// --- fingers, keys and the device's motion

void Session::execute(const TouchBeginCommand& c) {
    // The pointer driver reports failure as text and success as an empty string; bad() adds the
    // file and line.
    if (auto error = pointer_.touchBegin(c.id, point(c.x, c.y)); !error.empty()) bad(error);
}

void Session::execute(const TouchMoveCommand& c) {
    if (auto error = pointer_.touchMove(c.id, distance(c.by)); !error.empty()) bad(error);
}

void Session::execute(const TouchEndCommand& c) {
    if (auto error = pointer_.touchEnd(c.id); !error.empty()) bad(error);
}

// Only queues the change; unlike a key tap, no frame runs until a later command asks for one.
void Session::execute(const KeyDownCommand& c) { engine_.input().queueKey(c.key, true); }
void Session::execute(const KeyUpCommand& c) { engine_.input().queueKey(c.key, false); }

void Session::execute(const KeyTapCommand& c) {
    engine::Input& input = engine_.input();
    // Press and release each get a frame of their own, so the game has one frame with the key down
    // before it goes up. A tap therefore advances the clock by two frames, 1/30 s at 60 fps.
    input.queueKey(c.key, true);
    frames(1);
    input.queueKey(c.key, false);
    frames(1);
}

void Session::execute(const AccelCommand& c) { engine_.input().setAcceleration({c.x, c.y, c.z}); }

// --- looking at the game

void Session::execute(const PrintCommand& c) { *options_.out << printable(evaluate(c.query)) << '\n'; }

void Session::execute(const ExpectCommand& c) {
    // Evaluated once, so the value in the failure message is the very one that was tested.
    FieldAccess::Value v = evaluate(c.query);
    if (!valueMatches(v, c.expected))
        throw ExpectFailure(script_.file + ":" + std::to_string(line_) + ": expect failed: " + c.query.text + " is `" +
                            printable(v) + "`, expected `" + c.expected + "`");
}

void Session::execute(const ScreenshotCommand& c) {
    std::string error = "this run has no renderer";
    ScreenshotWriter save = options_.screenshot;
    // The finder is asked only when no writer was given, and may replace the default error text
    // with its own reason. Its answer stays in a local, so each screenshot command asks again.
    if (!save && options_.findScreenshot) save = options_.findScreenshot(error);
    if (!save) {
        // No renderer is not the script's fault: say so and go on.
        *options_.err << script_.file << ":" << line_ << ": screenshot: " << error << "; " << c.file << " not written\n";
        return;
    }
    // Once a writer exists, its failure is an error of the command and stops it, unlike a missing
    // renderer.
    if (!save(engine_, c.file, error)) bad(error);
}

// --- the weapon's malfunctions, through the weapon controller's class field and method table

void Session::execute(const SeedCommand& c) {
    ClassFields::write(registry(), "Prebacaj.malfunctionDice", std::to_string(c.seed));
}

void Session::execute(const MalfunctionCommand& c) {
    GameObject* weapon = engine_.findWithTag("tr");
    if (!weapon) bad("malfunction " + c.name + ": no weapon (an object tagged tr)" + inScene());
    // An invalid_argument from the method call becomes a script error with the file and line; a
    // plain `call` command lets it pass unchanged.
    try {
        callMethod(*weapon, "ForceMalfunction", c.name);
    } catch (const std::invalid_argument& e) {
        bad("malfunction " + c.name + ": " + e.what());
    }
}

FieldAccess::Value Session::evaluate(const Query& q) {
    using Kind = FieldAccess::Kind;
    switch (q.kind) {
    case Query::Kind::Field: return ObjectFields::read(find(q.target), q.name);
    case Query::Kind::ClassField: return ClassFields::read(registry(), q.name);
    case Query::Kind::Pref: {
        auto v = storedPreference(store_, q.name);
        // A key that is not stored reads as the text "none", which lets a script expect its
        // absence.
        if (!v) return {Kind::Text, "none"};
        if (auto* i = std::get_if<std::int32_t>(&*v)) return {Kind::Int, std::to_string(*i)};
        if (auto* f = std::get_if<float>(&*v)) return {Kind::Float, FieldAccess::formatFloat(*f)};
        // Int and float are ruled out above, so the rest is taken as a string; another stored type
        // would throw std::bad_variant_access here and needs its own branch.
        return {Kind::Text, std::get<std::string>(*v)};
    }
    case Query::Kind::Text: {
        GameObject& o = find(q.target);
        auto* text = o.getComponent<engine::Text>();
        if (!text) bad("object " + o.path() + " has no Text");
        return {Kind::Text, text->text()};
    }
    case Query::Kind::Active: return {Kind::Bool, find(q.target).activeInHierarchy() ? "true" : "false"};
    case Query::Kind::Over: {
        GameObject& o = find(q.target);
        std::optional<Vector2> drawn = canvasPoint(o);
        if (!drawn) bad("object " + o.path() + " is not under a canvas, so it has no place on the screen");
        const Vector2 aim = colliderPoint(q.part);
        // Both points are screen pixels and the limit is a straight-line distance, inclusive: an
        // offset of (1, 1) is about 1.41 and passes, (2, 1) is about 2.24 and does not. An
        // inactive object gives false, but the part is still looked up first, so a failure there
        // is reported either way.
        return {Kind::Bool, o.activeInHierarchy() && (*drawn - aim).length() <= kOverPixels ? "true" : "false"};
    }
    case Query::Kind::Scene: return {Kind::Text, engine_.activeScene().name()};
    case Query::Kind::Index: return {Kind::Int, std::to_string(engine_.activeScene().buildIndex())};
    }
    return {};
}

// --- finding objects and places

void Session::bad(const std::string& message) const { throw ScriptError(script_.file, line_, message); }

std::string Session::inScene() { return " in scene " + engine_.activeScene().name(); }

GameObject& Session::find(const Target& t) {
    GameObject* o = nullptr;
    switch (t.kind) {
    case Target::Kind::Tag: o = engine_.findWithTag(t.value); break;
    case Target::Kind::Path: o = engine_.findByPath(t.value); break;
    case Target::Kind::Name: o = engine_.findByName(t.value); break;
    }
    if (o) return *o;
    // The cases need no break because bad() is [[noreturn]]; if it could return, they would fall
    // into one another.
    switch (t.kind) {
    case Target::Kind::Tag: bad("no active object tagged " + t.value + inScene());
    case Target::Kind::Path: bad("no object at path " + t.value + inScene());
    case Target::Kind::Name: bad("no active object named " + t.value + inScene());
    }
    bad("no object " + t.text());
}

engine::Camera& Session::camera() {
    engine::Camera* cam = engine_.mainCamera();
    if (!cam) bad("no active camera" + inScene() + " to aim with");
    return *cam;
}

float Session::pixelsPerWorldUnit() {
    // Written as a negated comparison so that NaN is refused as well, which a test for `<= 0`
    // would let through.
    if (!(camera().orthographicSize > 0))
        bad("the camera's orthographicSize is not above 0, so world units have no size on screen");
    float size = camera().viewHalfHeight();
    // Twice the half height is the world height that fills the screen: 720 pixels over a half
    // height of 5 gives 72 pixels per unit.
    return static_cast<float>(engine_.screenHeight()) / (2.0f * size);
}

Vector2 Session::point(Coord x, Coord y) {
    // x's flag decides for both coordinates and y's is not read, so the two must be given in the
    // same units. World points are taken on the z = 0 plane.
    if (!x.world) return {x.value, y.value};
    Vector3 s = camera().worldToScreenPoint({x.value, y.value, 0});
    return {s.x, s.y};
}

Vector2 Session::distance(const Offset& d) {
    // Each axis keeps its own unit: at 72 pixels per unit, 2 world units across and 10 pixels up
    // become (144, 10). The camera is consulted only if an axis is in world units, so pixel
    // offsets work in a scene without one.
    float ppu = d.x.world || d.y.world ? pixelsPerWorldUnit() : 1.0f;
    return {d.x.world ? d.x.value * ppu : d.x.value, d.y.world ? d.y.value * ppu : d.y.value};
}

} // namespace app
