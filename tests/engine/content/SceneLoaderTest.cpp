/*
 * Loads JSON scene and build-list fixtures through the real loader and checks the object tree,
 * field values, references, method bindings and error messages that come out. A local component,
 * Probe, is registered beside the engine's own types so that the fixtures can reach many kinds of
 * field and method. Tests of the loaded data alone fill a Scene built on the stack, which is not
 * live, so nothing in it wakes. Tests of awake, clicks, animation and scene switching go through
 * the engine's build list and loadSceneNow. Bad content is expected to throw ContentError, and its
 * text is searched for fragments rather than compared whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Expected messages start no earlier than the last folder or the file name, as in
// "broken/syntax.json:4:", so they hold wherever this root lies.
const std::filesystem::path kScenes = std::filesystem::path(SLIDELOCK_FIXTURE_DIR) / "scenes";

// A record nested in a component. The default rest of 9, 9, 9 is neither zero nor the 0, 1, 2
// expected from the file, so a value left alone can be told from one cleared or loaded.
struct Spring {
    float stiffness = 1;
    Vector3 rest{9, 9, 9};
    void fields(FieldVisitor& v) {
        v.field("stiffness", stiffness);
        v.field("rest", rest);
    }
};

// The element of a list field. Its nested errors are reported with the index, as in stops[1].at.
struct Stop {
    std::string label;
    int at = 0;
    Quaternion turn;
    Ref<Transform> marker;
    // The unknown_nested_field case expects "label, at, turn, marker" as one run of text, so names
    // and order here are tied to that message.
    void fields(FieldVisitor& v) {
        v.field("label", label);
        v.field("at", at);
        v.field("turn", turn);
        v.field("marker", marker);
    }
};

// A behaviour with one field of every kind the loader reads.
struct Probe : ComponentType<Probe, Behaviour> {
    // r.add<Probe>() passes no name, so this is where the type's name comes from; the expected
    // messages cite it as "component Probe".
    static constexpr std::string_view kTypeName = "Probe";
    bool armed = false;
    int count = 0;
    float speed = 0;
    std::string label = "default";
    Vector2 size2{};
    Vector3 offset{};
    Quaternion turn{};
    Spring spring;
    // One element is preset to show that a list in the file replaces this one: a file with two
    // stops must give size 2, where appending would give 3.
    std::vector<Stop> stops{Stop{"preset", 9, {}, {}}};
    Ref<GameObject> target;
    Ref<Transform> pivot;
    Ref<BoxCollider> hit;
    Ref<GameObject> none;
    // Stays empty until awake runs. As label itself starts as "default", an empty value here means
    // that the probe has not woken, not that it woke without a label.
    std::string labelAtAwake;
    // Counts the calls of Arm. Like labelAtAwake it is left out of fields(), so a scene file
    // cannot set it.
    int arms = 0;

    void awake() override { labelAtAwake = label; }
    // One method for each argument kind: none, int, float, string and bool. The
    // unknown_call_method case expects these names listed in this order, so adding, renaming or
    // reordering one changes that message.
    void methods(MethodVisitor& v) override {
        v.method("Arm", [this] { ++arms; });
        v.method("SetCount", [this](int n) { count = n; });
        v.method("SetSpeed", [this](float f) { speed = f; });
        v.method("Rename", [this](const std::string& l) { label = l; });
        v.method("SetArmed", [this](bool on) { armed = on; });
    }
    // The unknown_field case looks for "known fields: armed, count, speed, label", so these four
    // must stay first and in this order. New fields can go after them.
    void fields(FieldVisitor& v) override {
        v.field("armed", armed);
        v.field("count", count);
        v.field("speed", speed);
        v.field("label", label);
        v.field("size2", size2);
        v.field("offset", offset);
        v.field("turn", turn);
        v.field("spring", spring);
        v.field("stops", stops);
        v.field("target", target);
        v.field("pivot", pivot);
        v.field("hit", hit);
        v.field("none", none);
    }
};

// The fixtures mix engine components such as Camera and BoxCollider with Probe, so both have to be
// registered before a file is loaded.
ComponentRegistry testRegistry() {
    ComponentRegistry r;
    registerEngineComponents(r);
    r.add<Probe>();
    return r;
}

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// A quaternion and its negation describe the same rotation, so the absolute dot product is
// compared with 1: (0, 0, 1, 0) and (0, 0, -1, 0) give -1, which passes. Both arguments must have
// unit length; an unnormalised (0, 0, 2, 0) against (0, 0, 1, 0) gives 2 and fails.
void expectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_NEAR(std::fabs(a.dot(b)), 1.0f, 1e-5f) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

// Google Test builds a new fixture for each test, so no scene, log line or registry entry held
// here carries over from one test to the next.
struct SceneLoader : ::testing::Test {
    testing_support::TestEngine t; // Ref checks and the frame loop need a current engine
    ComponentRegistry registry = testRegistry();
};

TEST_F(SceneLoader, AFileBuildsItsTreeWithTagsTransformsAndFlags) {
    Scene scene("Tree", 3);
    loadSceneFile(kScenes / "tree.json", scene, registry);

    std::vector<std::string> order;
    for (auto& o : scene.objects()) order.push_back(o->path());
    // The vector is compared in order, so this also fixes that a parent is listed before its
    // children.
    EXPECT_EQ(order, (std::vector<std::string>{"Main Camera", "rig", "rig/parts", "rig/parts/slide"}));

    GameObject* cam = scene.findByPath("Main Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->tag(), "MainCamera");
    ASSERT_NE(cam->getComponent<Camera>(), nullptr);
    EXPECT_FLOAT_EQ(cam->getComponent<Camera>()->orthographicSize, 7.5f);

    GameObject* rig = scene.findByPath("rig");
    GameObject* parts = scene.findByPath("rig/parts");
    GameObject* slide = scene.findByPath("rig/parts/slide");
    ASSERT_TRUE(rig && parts && slide);
    EXPECT_EQ(rig->tag(), "rig");
    EXPECT_EQ(parts->tag(), "");
    EXPECT_EQ(slide->tag(), "slide");
    EXPECT_EQ(&slide->transform().parent()->gameObject(), parts);

    expectNear(rig->transform().localPosition(), {1, 2, 0});
    expectSameRotation(rig->transform().localRotation(), Quaternion::aboutZ(90));
    expectNear(rig->transform().localScale(), {2, 3, 1}); // [x, y] scales keep z at 1
    // The file's rotation is local to the parent. With rig also at 90, a world rotation would read
    // 180 here.
    expectSameRotation(parts->transform().localRotation(), Quaternion::aboutZ(90));
    expectNear(parts->transform().localScale(), {1, 1, 1});
    expectNear(slide->transform().localPosition(), {0.5f, 0, 0.25f});
    expectNear(slide->transform().localScale(), {1, 1, 4});

    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(parts->activeSelf());
    // slide is inactive through its parent: parts is switched off, and that reaches everything
    // below it.
    EXPECT_FALSE(slide->activeInHierarchy());
    // Loading fills the scene without starting it; going live is a separate step that the engine
    // takes.
    EXPECT_FALSE(scene.live());
}

TEST_F(SceneLoader, ComponentFieldsRecordsListsAndReferencesAreApplied) {
    Scene scene("Tree", 3);
    loadSceneFile(kScenes / "tree.json", scene, registry);
    GameObject* rig = scene.findByPath("rig");
    GameObject* parts = scene.findByPath("rig/parts");
    GameObject* slide = scene.findByPath("rig/parts/slide");
    ASSERT_TRUE(rig && parts && slide);

    Probe* p = rig->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->enabled());
    EXPECT_TRUE(p->armed);
    EXPECT_EQ(p->count, -7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "front");
    EXPECT_EQ(p->size2, Vector2(4, 5));
    expectNear(p->offset, {1, 2, 0}); // a Vector3 field given [x, y] has z 0
    expectSameRotation(p->turn, Quaternion::aboutZ(45));
    EXPECT_FLOAT_EQ(p->spring.stiffness, 3);
    expectNear(p->spring.rest, {0, 1, 2});

    // The file's list replaces the default one; keys it leaves out get the record's defaults.
    ASSERT_EQ(p->stops.size(), 2u);
    EXPECT_EQ(p->stops[0].label, "half");
    EXPECT_EQ(p->stops[0].at, 1);
    // The marker is a Ref<Transform>, so the object named in the file is resolved to its
    // transform.
    EXPECT_EQ(p->stops[0].marker.get(), &slide->transform());
    EXPECT_EQ(p->stops[1].label, "full");
    expectSameRotation(p->stops[1].turn, Quaternion(0, 0, 1, 0)); // normalised from [0, 0, 2, 0]
    EXPECT_EQ(p->stops[1].marker.get(), nullptr);

    // References name objects that come later in the file.
    EXPECT_EQ(p->target.get(), slide);
    // The type of the Ref decides what a named object yields: target gets the object itself, pivot
    // its transform, and hit its BoxCollider. An object without the wanted component is an error,
    // as the wrong_component_reference case shows.
    EXPECT_EQ(p->pivot.get(), &parts->transform());
    EXPECT_EQ(p->hit.get(), slide->getComponent<BoxCollider>());
    EXPECT_EQ(p->none.get(), nullptr);

    // The second probe: disabled, and everything the file does not mention keeps its default.
    Probe* q = slide->getComponent<Probe>();
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(q->enabled());
    EXPECT_EQ(q->label, "slide probe");
    EXPECT_EQ(q->count, 0);
    // A nested record that the file leaves out keeps its own defaults instead of being zeroed.
    expectNear(q->spring.rest, {9, 9, 9});
    // Without a list in the file the preset element survives, unlike on the first probe, where it
    // was replaced. The size is asserted first because the next line indexes the list.
    ASSERT_EQ(q->stops.size(), 1u);
    EXPECT_EQ(q->stops[0].label, "preset");
    EXPECT_EQ(q->target.get(), nullptr);
    EXPECT_FLOAT_EQ(slide->getComponent<BoxCollider>()->size.y, 0.5f);
}

TEST_F(SceneLoader, ABuildListEntryLoadsItsFileWithFieldsSetBeforeAwake) {
    auto list = loadBuildList(kScenes / "build_ok.json");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Tree");
    EXPECT_EQ(list[0].file, kScenes / "tree.json"); // relative to the build list's folder

    // The registry is handed over here because the scene file is read later, when loadSceneNow
    // asks for the entry by its index.
    t.engine.setBuildList(makeSceneEntries(list, registry));
    t.engine.loadSceneNow(0);
    EXPECT_EQ(t.engine.activeScene().name(), "Tree");
    GameObject* rig = t.engine.findWithTag("rig");
    ASSERT_NE(rig, nullptr);
    // "front" comes from the file. Had awake run before the fields were set, this would hold
    // "default".
    EXPECT_EQ(rig->getComponent<Probe>()->labelAtAwake, "front");
    // The probe under the inactive "parts" has not woken.
    EXPECT_EQ(t.engine.findByPath("rig/parts/slide")->getComponent<Probe>()->labelAtAwake, "");
}

struct BrokenCase {
    // The file's name within the broken folder, also used as the trace label when a check fails.
    const char* file;
    std::vector<std::string> parts; // each must appear in the message
};

// Messages about an object run from the file through the object's path, the component and the
// field to the reason. Syntax and number errors carry a line number instead, and a repeated key is
// placed by its position in the JSON, such as /objects/0/components/0. Parts that begin at
// "object" leave the file prefix unchecked.
const BrokenCase kBroken[] = {
    {"syntax.json", {"broken/syntax.json:4:", "syntax error"}},
    {"number_overflow.json", {"broken/number_overflow.json:3:", "number overflow parsing '1e999'"}},
    {"unknown_component_type.json", {"broken/unknown_component_type.json: object rig/parts: unknown component type \"Foo\""}},
    {"unknown_field.json",
     {"broken/unknown_field.json: object rig, component Probe: unknown field \"cuont\"",
      "known fields: armed, count, speed, label"}},
    {"unknown_nested_field.json",
     {"object rig, component Probe, field stops[1]: unknown field \"lable\"", "known fields: label, at, turn, marker"}},
    {"wrong_type.json",
     {"broken/wrong_type.json: object Canvas/status/Text, component Text, field fontSize: expected an integer, got \"big\""}},
    {"wrong_nested_type.json", {"object rig, component Probe, field stops[1].at: expected an integer, got 1.5"}},
    {"missing_reference.json",
     {"broken/missing_reference.json: object rig, component Probe, field target: no object at path parts/slide in this scene"}},
    {"wrong_component_reference.json", {"object rig, component Probe, field hit: object rig has no BoxCollider component"}},
    {"unknown_object_key.json", {"broken/unknown_object_key.json: object rig/slide: unknown key \"postion\""}},
    {"bad_rotation.json", {"object rig: rotation: expected degrees about z or [x, y, z, w], got [0,0,1]"}},
    {"duplicate_key.json", {"broken/duplicate_key.json: key \"count\" given twice in the object at /objects/0/components/0"}},
    {"unnamed_object.json", {"broken/unnamed_object.json: object objects[1]: missing \"name\""}},
    {"unknown_call_method.json",
     {"broken/unknown_call_method.json: object Canvas/fire, component Button, field onClick[1].method: no behaviour of "
      "object rig has a method \"Fier\" (its methods: Arm, SetCount, SetSpeed, Rename, SetArmed)"}},
    {"call_without_target.json",
     {"broken/call_without_target.json: object rig, component Toggle, field onValueChanged[0].method: method Arm has no "
      "target object"}},
    {"unknown_event_method.json",
     {"broken/unknown_event_method.json: object rig, component Animation, field clips[0].events[1].method: no behaviour "
      "of object rig has a method \"Hti\""}},
    {"event_method_with_argument.json",
     {"object rig, component Animation, field clips[0].events[0].method: method SetCount of object rig takes an int, "
      "but this call passes nothing"}},
    {"unknown_sound_source.json",
     {"broken/unknown_sound_source.json: object rig, component AudioSource, field clip.layers[0].source: unknown value; "
      "expected one of white, pink, sine, nwave, impulse, got \"boom\""}},
    {"unknown_track_property.json",
     {"broken/unknown_track_property.json: object rig, component Animation, field clips[0].tracks[0].property: unknown "
      "value; expected one of position, rotation, scale, active, renderer, got \"spin\""}},
    {"unknown_shape.json",
     {"broken/unknown_shape.json: object rig, component SpriteRenderer, field shape: unknown value; expected one of box, "
      "circle, rounded, got \"star\""}},
    {"bad_color.json",
     {"broken/bad_color.json: object rig, component SpriteRenderer, field color: expected \"#rrggbb\" or \"#rrggbbaa\", "
      "got \"red\""}},
    {"wrong_enum_type.json",
     {"object rig, component AudioSource, field clip.layers[0].envelope: expected a string, one of exponential, linear, got 2"}},
    {"zero_clip_length.json",
     {"broken/zero_clip_length.json: object rig, component Animation, field clips[1].length: expected a number above 0, got 0"}},
    {"negative_state_length.json", {"object rig, component Animator, field states[0].length: expected a number above 0, got -1"}},
    {"zero_particle_duration.json",
     {"object muzzle, component ParticleSystem, field duration: expected a number above 0, got 0"}},
    // The file it names exists, in tests/fixtures/art: outside this file's content folder.
    {"art_outside.json",
     {"broken/art_outside.json: object rig/picture, component SpriteRenderer, field art: the path \"../../art/red.svg\" "
      "leads outside the content folder "}},
    {"art_collider_without_art.json",
     {"broken/art_collider_without_art.json: object rig, component BoxCollider2D, field shape: \"art\" takes the shape of "
      "the art of rig, which has no renderer with art, nor have its children"}},
};

TEST_F(SceneLoader, EachBrokenFileGivesOneClearMessageAndLeavesNoObjectsBehind) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.file);
        Scene scene("Broken", 1);
        // An object made before the load shows that a failure takes back only what the loader
        // added and does not empty the scene.
        scene.createObject("kept").setTag("kept");
        // Taken after "kept" exists, so that it is in both counts. The count is not tied to this
        // scene, so it also catches objects that left the scene, or never entered it, but are
        // still alive.
        const std::size_t liveBefore = Object::liveCount();
        std::string message;
        try {
            loadSceneFile(kScenes / "broken" / c.file, scene, registry);
            // ADD_FAILURE records the failure and lets the loop go on. The message then stays
            // empty, so the part checks below fail as well.
            ADD_FAILURE() << "loaded without an error";
        } catch (const ContentError& e) {
            message = e.what();
        }
        for (const std::string& part : c.parts) EXPECT_NE(message.find(part), std::string::npos) << message;
        // Asserted because the next lines read objects()[0]. A failure here ends the whole test,
        // and the remaining cases do not run.
        ASSERT_EQ(scene.objects().size(), 1u);
        EXPECT_EQ(scene.objects()[0]->name(), "kept");
        EXPECT_TRUE(scene.objects()[0]->transform().children().empty());
        EXPECT_EQ(Object::liveCount(), liveBefore);
    }
}

TEST_F(SceneLoader, AFileThatCannotBeReadIsNamed) {
    Scene scene("None", 1);
    try {
        loadSceneFile(kScenes / "no_such_scene.json", scene, registry);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_scene.json: cannot be read"), std::string::npos) << e.what();
    }
}

// These errors come from loadBuildList itself, before an entry is handed to the engine or a scene
// is loaded. Entries are cited by index and name, as in scenes[1] "Gone".
TEST_F(SceneLoader, ABuildListRejectsAMissingFileARepeatedNameAndAFileOutsideItsFolder) {
    struct Case {
        const char* file;
        std::vector<std::string> parts;
    } cases[] = {
        {"build_missing.json", {"build_missing.json: scenes[1] \"Gone\": no scene file at ", "nope/gone.json"}},
        {"build_duplicate.json", {"build_duplicate.json: scenes[1] \"Tree\": the name is already used by scenes[0]"}},
        // Both files exist, outside the build list's folder.
        {"build_outside.json",
         {"build_outside.json: scenes[1] \"Counter\": field file: the path \"../runner/counter.json\" leads outside the "
          "content folder "}},
        {"build_absolute.json",
         {"build_absolute.json: scenes[1] \"System\": field file: the path \"/etc/passwd\" must be relative to the content "
          "folder, not absolute"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string message;
        try {
            loadBuildList(kScenes / c.file);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            message = e.what();
        }
        for (const std::string& part : c.parts) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

TEST_F(SceneLoader, CallsAndEventsBindToTheMethodTablesAndPassTheArgumentOfTheMethodsType) {
    t.engine.setBuildList(makeSceneEntries({{"Calls", kScenes / "calls.json"}}, registry));
    t.engine.loadSceneNow(0);
    GameObject* rig = t.engine.findByPath("rig");
    ASSERT_NE(rig, nullptr);
    // The reference stays usable through the whole test because no other scene is loaded after
    // this one.
    Probe& probe = *rig->getComponent<Probe>();
    ASSERT_EQ(rig->getComponent<AudioSource>()->clip.layers.size(), 1u);
    EXPECT_EQ(rig->getComponent<AudioSource>()->clip.layers[0].source, SoundSource::Pink);

    // A single click makes the button's calls in turn, and the four checks below cover the int,
    // float, string and bool setters.
    t.engine.findByPath("Canvas/fire")->getComponent<Button>()->click();
    EXPECT_EQ(probe.count, 5);
    EXPECT_EQ(probe.speed, 2.5f);
    EXPECT_EQ(probe.label, "pressed");
    EXPECT_TRUE(probe.armed);

    // The event is bound to the probe two components after the player; the scale track to the child.
    Animation& anim = *rig->getComponent<Animation>();
    ASSERT_TRUE(anim.play("kick"));
    // The steps of 0.05 and 0.06 lie on either side of the event: it has not fired after the
    // first, and has fired once by a total of 0.11. The scale, being a track, already shows its
    // value after the first step.
    t.frames(1, 0.05f);
    EXPECT_EQ(probe.arms, 0);
    EXPECT_NEAR(t.engine.findByPath("rig/slide")->transform().localScale().x, 1.5f, 1e-5f);
    t.frames(1, 0.06f);
    EXPECT_EQ(probe.arms, 1);
    // A disabled receiver is not called; nothing else takes the event, so it is logged.
    probe.setEnabled(false);
    // Rewinding makes the clip pass the event again: three steps of 0.05 reach 0.15, beyond the
    // 0.11 by which it fired before. The count staying at 1 is therefore due to the disabled
    // probe.
    anim.state("kick")->setTime(0);
    t.frames(3, 0.05f);
    EXPECT_EQ(probe.arms, 1);
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(t.services.log.lines().empty());
    EXPECT_EQ(t.services.log.lines().back(), "animation event Arm of rig has no receiver");
}

TEST_F(SceneLoader, AFailingBuildListEntryLeavesTheRunningSceneAsItWas) {
    // Building the entries does not report the broken file. The error comes only when entry 1 is
    // loaded, by which time Tree is already running.
    t.engine.setBuildList(
        makeSceneEntries({{"Tree", kScenes / "tree.json"}, {"Broken", kScenes / "broken/missing_reference.json"}}, registry));
    t.engine.loadSceneNow(0);
    EXPECT_THROW(t.engine.loadSceneNow(1), ContentError);
    // The new scene has to load completely before it takes the place of the old one; otherwise the
    // failed load would leave the engine with no scene or half of one.
    EXPECT_EQ(t.engine.activeScene().name(), "Tree");
    EXPECT_NE(t.engine.findWithTag("rig"), nullptr);
}

TEST_F(SceneLoader, PathologicalNestingIsRefusedWithAMessage) {
    engine::testing::TempFolder dir;
    // Well-formed JSON with lists nested 100000 deep, so it is not refused for its syntax. Code
    // that recursed once per level could exhaust the stack instead of reporting an error.
    std::string deepLists = R"({"objects": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string deepChildren;
    // Each round opens an object and its children list, and the next loop closes both with "]}".
    // The result is 300 objects, one inside the other, each valid by itself, so only the depth is
    // at fault.
    for (int i = 0; i < 300; ++i) deepChildren += R"({"name": "n", "children": [)";
    for (int i = 0; i < 300; ++i) deepChildren += "]}";
    deepChildren = R"({"objects": [)" + deepChildren + "]}";
    struct Case {
        std::string text;
        std::string part;
    } cases[] = {
        {deepLists, ": object objects[0]: expected an object, got [[[[...]]]"},
        {deepChildren, "levels deep"},
    };
    for (const Case& c : cases) {
        auto file = dir / "deep.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load. Opening it also truncates the file, so the second case does not keep the tail
        // of the first.
        std::ofstream(file) << c.text;
        Scene scene("Deep", 1);
        try {
            loadSceneFile(file, scene, registry);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
        // The refusal leaves no part of the chain behind, not even its outer objects.
        EXPECT_TRUE(scene.objects().empty());
    }
}

TEST_F(SceneLoader, ALiveSceneIsRefused) {
    Scene& live = t.engine.newEmptyScene("Live");
    // tree.json loads without error elsewhere, so the refusal is about the scene passed in. It is
    // expected as std::logic_error, a misuse by the caller, and must come before any object is
    // added.
    EXPECT_THROW(loadSceneFile(kScenes / "tree.json", live, registry), std::logic_error);
    EXPECT_TRUE(live.objects().empty());
}

} // namespace
