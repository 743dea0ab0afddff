/*
 * Reads and writes component fields by a dotted path and a piece of text through FieldAccess, and
 * checks the text read, the value stored and the words of a refusal. A path is followed through
 * the fields() declarations, which hand each member to a FieldVisitor under a name, so test
 * records, engine components and a plain lambda are all reached the same way. The fixture builds a
 * new scene for each test, with a Gauge on the object gauge and a Text on Canvas/status for
 * references to point at. Refused writes are caught as FieldAccess::Error, and the fields are read
 * again to show that they kept their values. The limits test also feeds the bad values to
 * JsonFieldReader, to hold both routes to the same words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/FieldAccess.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// An element of a list: a path reaches it by index and then by name, as stops.1.label does. The
// record file test uses it too, as a record on its own.
struct Stop {
    std::string label;
    int at = 0;
    void fields(FieldVisitor& v) {
        v.field("label", label);
        v.field("at", at);
    }
};

// A record inside a component, so that a path needs a second name (hammer.limits). Its Vector2
// covers the two-number case beside the Vector3 and the Quaternion of Gauge.
struct Hammer {
    bool cocked = false;
    Vector2 limits{0, 45};
    void fields(FieldVisitor& v) {
        v.field("cocked", cocked);
        v.field("limits", limits);
    }
};

// One field of every kind the visitor knows.
struct Gauge : ComponentType<Gauge, Behaviour> {
    // Refusals begin with this name and then the object's, so changing it breaks the messages
    // expected below as "Gauge on gauge: ...".
    static constexpr std::string_view kTypeName = "Gauge";
    bool armed = false;
    int count = 3;
    // A float cannot hold 0.1 exactly, so reading this back as "0.1" shows that the text is the
    // shortest one and not the stored digits.
    float speed = 0.1f;
    std::string label = "first";
    Vector3 offset{1, -2, 0.5f};
    Quaternion turn{};
    Hammer hammer;
    // Two entries, so index 1 is the last that exists; the refusal of stops.5.label counts them in
    // its message.
    std::vector<Stop> stops{Stop{"a", 1}, Stop{"b", 2}};
    Ref<GameObject> target;
    // Written as the path of an object, but it holds that object's Text component, so an object
    // without a Text is refused.
    Ref<Text> status;
    SoundFilter kind = SoundFilter::Lowpass;
    // Counters that fields() does not declare, so no path reaches them; they change only when Arm
    // or Disarm is called.
    int arms = 0, disarms = 0;

    // Gives the names by which a button's persistent call finds what to run. The lambdas hold
    // this, so they must not be called after the component is gone.
    void methods(MethodVisitor& v) override {
        v.method("Arm", [this] { ++arms; });
        v.method("Disarm", [this] { ++disarms; });
    }

    // The names given here are the ones paths begin with. The visitor gets the member itself, so a
    // write through it lands in the component.
    void fields(FieldVisitor& v) override {
        v.field("armed", armed);
        v.field("count", count);
        v.field("speed", speed);
        v.field("label", label);
        v.field("offset", offset);
        v.field("turn", turn);
        v.field("hammer", hammer);
        v.field("stops", stops);
        v.field("target", target);
        v.field("status", status);
        v.field("kind", kind);
    }
};

struct FieldAccessFixture : ::testing::Test {
    testing_support::TestEngine t;
    // Set in SetUp and pointing into the scene that t's engine made, so they are good only while t
    // lives.
    Gauge* gauge = nullptr;
    GameObject* statusObject = nullptr;

    void SetUp() override {
        Scene& s = t.engine.newEmptyScene("fields");
        GameObject& canvas = s.createObject("Canvas");
        // A child of Canvas, so its path is Canvas/status, while gauge has no parent and is found
        // by its bare name.
        statusObject = &s.createObject("status", &canvas);
        statusObject->addComponent<Text>();
        gauge = &s.createObject("gauge").addComponent<Gauge>();
    }
    std::string read(std::string_view path) { return FieldAccess::read(*gauge, path).text; }
};

// The expected texts follow from the values Gauge starts with. An unset reference reads as null,
// an enum as its lower-case name, and a quaternion with w last, so no rotation is "0 0 0 1".
TEST_F(FieldAccessFixture, ReadsEveryKindOfFieldAsTheTextAScriptWrites) {
    EXPECT_EQ(read("armed"), "false");
    EXPECT_EQ(read("count"), "3");
    EXPECT_EQ(read("speed"), "0.1");
    EXPECT_EQ(read("label"), "first");
    EXPECT_EQ(read("offset"), "1 -2 0.5");
    EXPECT_EQ(read("turn"), "0 0 0 1");
    EXPECT_EQ(read("hammer.limits"), "0 45");
    EXPECT_EQ(read("stops.1.label"), "b");
    EXPECT_EQ(read("target"), "null");
    EXPECT_EQ(read("kind"), "lowpass");
    // A read returns the kind of the field beside its text, which the fixture's read() drops.
    EXPECT_EQ(FieldAccess::read(*gauge, "count").kind, FieldAccess::Kind::Int);
    EXPECT_EQ(FieldAccess::read(*gauge, "offset").kind, FieldAccess::Kind::Vector);
}

TEST_F(FieldAccessFixture, WritesEachFieldFromTextAndReadsItBack) {
    struct Write {
        const char* path;
        const char* text;
        const char* readBack;
    };
    // Text read back may differ from text written: "3,4 5" mixes a comma and a space and reads as
    // "3 4 5", and "0 0 2 0" has length 2, so it is divided down to "0 0 1 0".
    const Write writes[] = {
        {"armed", "true", "true"},
        {"count", "-12", "-12"},
        {"speed", "2.5", "2.5"},
        {"label", "two words", "two words"},
        {"offset", "3,4 5", "3 4 5"},
        {"turn", "0 0 2 0", "0 0 1 0"}, // normalised
        {"hammer.cocked", "true", "true"},
        {"stops.0.at", "9", "9"},
        {"target", "Canvas/status", "Canvas/status"},
        {"status", "Canvas/status", "Canvas/status"},
        {"status", "null", "null"},
        {"kind", "bandpass", "bandpass"},
    };
    // All rows write to the same gauge in order, so the null row for status clears the reference
    // that the row before it set.
    for (const Write& w : writes) {
        FieldAccess::write(*gauge, w.path, w.text);
        EXPECT_EQ(read(w.path), w.readBack) << w.path;
    }
    // One number given to a quaternion is an angle in degrees about z: 90 gives z = sin(45°),
    // about 0.7071, which is the square root of 0.5.
    FieldAccess::write(*gauge, "turn", "90");
    EXPECT_NEAR(gauge->turn.z, std::sqrt(0.5f), 1e-6f);
    FieldAccess::write(*gauge, "status", "Canvas/status");
    EXPECT_EQ(gauge->status.get(), statusObject->getComponent<Text>());
}

TEST_F(FieldAccessFixture, ABadPathOrTextIsRefusedNamingTheComponentObjectAndFieldAndChangesNothing) {
    struct Bad {
        const char* path;
        const char* text; // null: a read
        const char* message;
    };
    // Messages are matched as parts of the full text, so a row may leave out the component and
    // object. 99999999999 is a whole number, but it does not fit an int, whose largest value is
    // 2147483647, and is refused in the same words as 3.5.
    const Bad cases[] = {
        {"armd", nullptr, "Gauge on gauge: no field armd"},
        {"hammer.spring", nullptr, "Gauge on gauge: no field hammer.spring"},
        {"hammer", nullptr, "Gauge on gauge: field hammer: is a record; name one of its fields"},
        {"stops", nullptr, "field stops: is a list; name an element's field (stops.0...)"},
        {"stops.5.label", nullptr, "index 5 is past the end of stops (2 entries)"},
        {"stops.x.label", nullptr, "expected a list index after stops"},
        {"count..x", nullptr, "has an empty name between dots"},
        {"count", "3.5", "Gauge on gauge: field count: expected a whole number, got `3.5`"},
        {"count", "99999999999", "expected a whole number"},
        {"armed", "yes", "field armed: expected true or false, got `yes`"},
        {"speed", "fast", "field speed: expected a number, got `fast`"},
        {"speed", "inf", "field speed: expected a number"},
        {"offset", "1 2", "field offset: expected 3 numbers (x y z), got `1 2`"},
        {"turn", "0 0 0 0", "a quaternion of length 0"},
        {"target", "Canvas/nothing", "no object at path Canvas/nothing"},
        {"status", "gauge", "the object gauge has no component of the type this field holds"},
        {"kind", "boom", "Gauge on gauge: field kind: expected one of none, lowpass, highpass, bandpass, got `boom`"},
    };
    for (const Bad& c : cases) {
        try {
            if (c.text) FieldAccess::write(*gauge, c.path, c.text);
            else FieldAccess::read(*gauge, c.path);
            // Reached only when nothing was thrown. It does not stop the loop, so one run shows
            // every row that was wrongly accepted.
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const FieldAccess::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // These still hold their first values. "1 2" for offset held two good numbers, and a partial
    // write would show here as 2 in place of -2.
    EXPECT_EQ(read("count"), "3");
    EXPECT_EQ(read("armed"), "false");
    EXPECT_EQ(read("offset"), "1 -2 0.5");
    EXPECT_EQ(read("kind"), "lowpass");
}

// The slider keeps the range it was made with, so 7 is stored as 1 and reads back as 1, not as the
// text written. A listener that counts shows that the write is not reported as a change of value.
TEST_F(FieldAccessFixture, AnEngineComponentWritesThroughItsDeclarationAsTheLoaderDoes) {
    Slider& slider = gauge->gameObject().addComponent<Slider>();
    int calls = 0;
    slider.onValueChanged.push_back([&](float) { ++calls; });
    FieldAccess::write(slider, "value", "7"); // kept within the range, no listener called
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(FieldAccess::read(slider, "value").text, "1");
}

// No exponent appears even for 1e-5, a whole value has no decimal point, and negative zero loses
// its sign. Text in this form can be compared as a string.
TEST(FieldAccessFormat, FloatsReadInPlainDecimalAsTheShortestTextOfTheFloat) {
    EXPECT_EQ(FieldAccess::formatFloat(0.1f), "0.1");
    EXPECT_EQ(FieldAccess::formatFloat(2.0f), "2");
    EXPECT_EQ(FieldAccess::formatFloat(-0.0f), "0");
    EXPECT_EQ(FieldAccess::formatFloat(1e-5f), "0.00001");
    EXPECT_EQ(FieldAccess::formatFloat(-1234.5f), "-1234.5");
}

// The first click runs Arm and the second, after the write, runs Disarm, so each counter ends at
// 1. If the button kept what it found for the old name, arms would be 2 and disarms 0.
TEST_F(FieldAccessFixture, ACallWhoseMethodIsRenamedCallsTheNewMethod) {
    Button& button = gauge->gameObject().addComponent<Button>();
    PersistentCall call;
    call.target = &gauge->gameObject();
    call.method = "Arm";
    button.onClickCalls.push_back(call);
    button.click();
    FieldAccess::write(button, "onClick.0.method", "Disarm");
    EXPECT_EQ(FieldAccess::read(button, "onClick.0.method").text, "Disarm");
    button.click();
    EXPECT_EQ(gauge->arms, 1);
    EXPECT_EQ(gauge->disarms, 1);
}

} // namespace

namespace {

// Wrapping time by a length of 0 has no answer, so 0 itself is outside the limit, and "-0" with it
// because it equals 0.
TEST_F(FieldAccessFixture, ALengthThatTimeWrapsAtIsRefusedUnlessAboveZeroAsTheLoaderRefusesIt) {
    GameObject& rig = gauge->gameObject();
    Animation& anim = rig.addComponent<Animation>();
    anim.clips = {AnimationClip{"spin", 0.5f, true, {}, {}}};
    Animator& animator = rig.addComponent<Animator>();
    animator.states = {{"open", 0.5f, 1, true}};
    // Its duration is left as the component sets it. The read-back below expects 0.5 for all three
    // cases, so this test also depends on that default.
    ParticleSystem& smoke = rig.addComponent<ParticleSystem>();
    struct Case {
        Component* component;
        const char* path;
    };
    const Case cases[] = {{&anim, "clips.0.length"}, {&animator, "states.0.length"}, {&smoke, "duration"}};
    for (const Case& c : cases) {
        for (const char* text : {"0", "-1", "-0"}) {
            try {
                FieldAccess::write(*c.component, c.path, text);
                ADD_FAILURE() << c.path << " took " << text;
            } catch (const FieldAccess::Error& e) {
                // The refusal repeats the text as written and not the parsed number: "-0" is
                // quoted as `-0`, although formatFloat would give 0.
                EXPECT_NE(std::string(e.what()).find(std::string(c.component->typeName()) + " on gauge: field " + c.path +
                                                     ": expected a number above 0, got `" + text + "`"),
                          std::string::npos)
                    << e.what();
            }
        }
        EXPECT_EQ(FieldAccess::read(*c.component, c.path).text, "0.5");
        FieldAccess::write(*c.component, c.path, "0.000001"); // tiny but above 0 is a length
        EXPECT_EQ(FieldAccess::read(*c.component, c.path).text, "0.000001");
    }
}

} // namespace

namespace {

// A record that a scene keeps in a file of its own: print shows the file and the values read
// from it; set may change a value, never the file, which is read only when the scene loads.
TEST(FieldAccessRecordFile, TheFileNameReadsAsTextCannotBeSetAndTheRecordsValuesStayReachable) {
    std::string file = "stops.json";
    Stop stop{"from the file", 4};
    // Takes the place of a component's fields(). With no component to ask, the caller passes the
    // name that messages begin with, here "Keeper on rig".
    auto fields = [&](FieldVisitor& v) {
        // Built anew on each visit around references to file and stop. The first function does
        // nothing, as no file is loaded here; the second leads a longer path such as stop.label
        // into the record.
        RecordFileField f{file, [](const std::filesystem::path&, const std::filesystem::path&) {},
                          [&](FieldVisitor& r) { stop.fields(r); }};
        v.recordFileField("stop", f);
    };
    EXPECT_EQ(FieldAccess::read(fields, "Keeper on rig", "stop").text, "stops.json");
    EXPECT_EQ(FieldAccess::read(fields, "Keeper on rig", "stop.label").text, "from the file");
    FieldAccess::write(fields, "Keeper on rig", "stop.at", "7");
    EXPECT_EQ(stop.at, 7);
    try {
        FieldAccess::write(fields, "Keeper on rig", "stop", "other.json");
        ADD_FAILURE() << "the file was set";
    } catch (const FieldAccess::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Keeper on rig: field stop: names the file its record is read from"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(file, "stops.json");
}

} // namespace

namespace {

// The limits a field declares and the colours it takes are one check: a script's set refuses
// what the loader refuses, in the same words, and leaves the field as it was.
TEST_F(FieldAccessFixture, SetRefusesAValueOutsideTheFieldsLimitsOrANamelessColourAsTheLoaderDoes) {
    GameObject& rig = gauge->gameObject();
    AudioSource& sound = rig.addComponent<AudioSource>();
    // Puts the sound back to one default layer with one mode, the least that clip.layers.0 and
    // modes.0 need in order to exist.
    auto oneLayer = [&] {
        sound.clip.layers.assign(1, SoundLayer{});
        sound.clip.layers[0].modes.resize(1);
    };
    oneLayer();
    SpriteRenderer& look = rig.addComponent<SpriteRenderer>();
    Text& label = *statusObject->getComponent<Text>();
    struct Case {
        Component* component;
        const char* path; // for set
        const char* json; // the same value in a scene file's component
        const char* text; // the value as set writes it
        const char* words; // what both say
    };
    // Each row gives one bad value twice, as text for set and as JSON for the loader. Most lie
    // just or well past a limit: 9 stages where 8 is the most, or an end frequency of 0.5, which
    // is neither 0 nor at least 1.
    const Case cases[] = {
        {&sound, "clip.layers.0.frequency", R"({"clip": {"layers": [{"frequency": 30000}]}})", "30000",
         "expected a number from 1 to 20000 Hz"},
        {&sound, "clip.layers.0.endFrequency", R"({"clip": {"layers": [{"endFrequency": 0.5}]}})", "0.5",
         "expected 0 or a number from 1 to 20000 Hz"},
        {&sound, "clip.layers.0.stages", R"({"clip": {"layers": [{"stages": 9}]}})", "9", "from 1 to 8"},
        {&sound, "clip.layers.0.modes.0.decay", R"({"clip": {"layers": [{"modes": [{"decay": 11}]}]}})", "11",
         "from 0.00001 to 10 seconds"},
        {&sound, "clip.room.predelay", R"({"clip": {"room": {"predelay": -0.1}}})", "-0.1", "from 0 to 0.5 seconds"},
        {&sound, "clip.peak", R"({"clip": {"peak": 1.5}})", "1.5", "expected a number from 0 to 1"},
        {&look, "color", R"({"color": "red"})", "red", "expected \"#rrggbb\" or \"#rrggbbaa\""},
        {&label, "outline", R"({"outline": "#12345"})", "#12345", "expected \"#rrggbb\" or \"#rrggbbaa\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string before = FieldAccess::read(*c.component, c.path).text;
        try {
            FieldAccess::write(*c.component, c.path, c.text);
            ADD_FAILURE() << "set took " << c.text;
        } catch (const FieldAccess::Error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(c.words)), std::string::npos) << e.what();
            // Only set is held to quoting the value in backticks; for the loader the test compares
            // just the words that both share.
            EXPECT_NE(std::string(e.what()).find(std::string("`") + c.text + "`"), std::string::npos) << e.what();
        }
        EXPECT_EQ(FieldAccess::read(*c.component, c.path).text, before);

        nlohmann::json j = nlohmann::json::parse(c.json);
        JsonFieldReader reader(j, {"gun.json", "gauge", c.component->typeName()});
        try {
            // The loader's reader is passed to the same fields() that FieldAccess visits, so a
            // limit declared there holds for both.
            c.component->fields(reader);
            reader.finish();
            ADD_FAILURE() << "the loader took " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
        oneLayer(); // the file's list replaced it
    }

    // Inside the limits both take the value; a glide's end may be 0 (none) and a colour reads
    // as the number drawn.
    FieldAccess::write(sound, "clip.layers.0.endFrequency", "0");
    // The upper limit itself is allowed: 20000 is taken, where 30000 was refused above.
    FieldAccess::write(sound, "clip.layers.0.frequency", "20000");
    EXPECT_EQ(sound.clip.layers[0].frequency, 20000);
    FieldAccess::write(look, "color", "#ff000080");
    EXPECT_EQ(FieldAccess::read(look, "color").text, "#ff000080");
    EXPECT_EQ(look.rgba(), 0xff000080u);
    FieldAccess::write(label, "outline", "#102030");
    // Colours are packed as 0xrrggbbaa. A text with six digits has no alpha, so ff is added and
    // #102030 becomes 0x102030ff, fully opaque.
    EXPECT_EQ(label.outlineRgba(), 0x102030ffu);
}

} // namespace
