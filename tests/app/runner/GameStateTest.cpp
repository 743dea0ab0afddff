// The runner's reach into the game's state on the shipped gun scenes: class-wide fields, any
// component's enabled flag, frames of zero time, and methods called by name with an argument.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Backend.h"
#include "app/runner/Runner.h"
#include "app/runner/ScriptParser.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "tests/support/ShippedContent.h"

namespace {

// The code starts at -1, so an outcome that no run has filled in cannot pass for a success.
struct Outcome {
    int code = -1;
    std::string out, err;
};

// Plays scripts on the shipped scenes. Class-wide fields outlive a runner, so they are reset
// before each play and again when the test ends; otherwise `set class Reload.isOptions true` in
// one script would still hold the magazines in the next.
struct GameStateRunner : ::testing::Test {
    const app::GameSetup& content = testing_support::shippedContent();
    ~GameStateRunner() override { content.registry().resetClassState(); }

    // Each call gets a new runner and new streams, so nothing but the content is shared between
    // plays. Passing false for withRegistry leaves the runner without component types, for the
    // case where class fields cannot be looked up.
    Outcome play(const std::string& text, bool withRegistry = true) {
        content.registry().resetClassState();
        Outcome o;
        std::ostringstream out, err;
        app::RunnerOptions options;
        options.out = &out;
        options.err = &err;
        options.registry = withRegistry ? &content.registry() : nullptr;
        app::useBackend(options);
        app::Runner runner(content.buildList(), options);
        // The script is named t.script, which is why expected messages start with that and a line
        // number. A script that does not parse throws here, outside run(), and this method does
        // not catch it, so the bad-script codes checked below all come from run().
        o.code = runner.run(app::parseScript(text, "t.script"));
        o.out = out.str();
        o.err = err.str();
        return o;
    }
};

TEST_F(GameStateRunner, ClassWideFieldsArePrintedExpectedAndSetWithClassTypeField) {
    // The first tap takes posCount from 5 to 1. Setting it to 4 by hand makes the next tap bring
    // it to 5 and leave fire5 false, which shows that the game carries on from the value the
    // script wrote and that print is not just echoing it.
    Outcome o = play(R"(pref int bullets 100
load Revolver
seconds 0.5
print class Prebacaj.posCount
tap tag:tr
seconds 0.5
expect class Prebacaj.posCount == 1
expect class Prebacaj.fire1 == false
expect class Prebacaj.fire2 == true
set class Prebacaj.posCount 4
tap tag:tr
seconds 0.5
expect class Prebacaj.fire5 == false
print class Prebacaj.posCount
set class Prebacaj.shake true
print class Prebacaj.shake
print class Repertir.scrollDeltaX
)");
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "5\n5\ntrue\n0\n");
}

TEST_F(GameStateRunner, TheClassWideOptionsLockOfTheMagazinesHoldsATapBack) {
    // The same tap is made with the lock on and then off. The second half matters: without it, a
    // tap that missed the collider would look just like one held back by the lock.
    Outcome o = play(R"(pref int bullets 100
load AK-47
frames 2
set class Reload.isOptions true
tap tag:magazin
seconds 0.1
expect tag:magazin Reload.isOpen == false
set class Reload.isOptions false
tap tag:magazin
seconds 0.1
expect tag:magazin Reload.isOpen == true
)");
    EXPECT_EQ(o.code, 0) << o.err;
}

TEST_F(GameStateRunner, AClassFieldThatIsNotThereIsABadScriptNamingWhatIs) {
    // No case loads a scene, because class-wide fields are reached through the registry and not
    // through an object. The last case takes the registry away and must get its own message, not
    // the one for an unknown type.
    struct Case {
        const char* line;
        const char* message;
        bool withRegistry;
    } cases[] = {
        {"print class Nothing.x\n",
         "t.script:1: type Nothing has no class-wide fields (AdsManager, FireRate, GameManager, KunMove, PlayerOptions, "
         "Prebacaj, Reload, Repertir, SharedUIManager, UIManagerForMainScene, VibrationManager, launcherRep, rotateOk have)",
         true},
        {"print class Prebacaj.countt\n", "t.script:1: class Prebacaj: no field countt", true},
        {"set class Prebacaj.posCount many\n", "t.script:1: class Prebacaj", true},
        {"print class Prebacaj.posCount\n", "t.script:1: class fields: this run was given no component types", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Outcome o = play(c.line, c.withRegistry);
        EXPECT_EQ(o.code, app::Runner::kBadScript);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

TEST_F(GameStateRunner, AnyComponentsEnabledFlagIsReadAndWrittenAsTypeEnabled) {
    // On the Revolver the flag is first read after the game has changed it, then written by the
    // script. On the AK-47 the collider and the behaviour are switched off in turn, and each is
    // restored before the next try, so that each flag alone is shown to stop the tap. The last tap
    // proves that the magazine still opens once both are on.
    Outcome o = play(R"(pref int bullets 100
load Revolver
seconds 0.5
expect "path:parts/pivot/lrc1_bure/bullet 0" SpriteRenderer.enabled == true
tap tag:tr
seconds 0.5
expect "path:parts/pivot/lrc1_bure/bullet 0" SpriteRenderer.enabled == false
set "path:parts/pivot/lrc1_bure/bullet 0" SpriteRenderer.enabled true
print "path:parts/pivot/lrc1_bure/bullet 0" SpriteRenderer.enabled
load AK-47
frames 2
set tag:magazin BoxCollider2D.enabled false
tap tag:magazin
seconds 0.1
expect tag:magazin Reload.isOpen == false
set tag:magazin BoxCollider2D.enabled true
set tag:magazin Reload.enabled false
tap tag:magazin
seconds 0.1
expect tag:magazin Reload.isOpen == false
set tag:magazin Reload.enabled true
tap tag:magazin
seconds 0.1
expect tag:magazin Reload.isOpen == true
print tag:magazin BoxCollider2D.enabled
)");
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "true\ntrue\n");
}

TEST_F(GameStateRunner, FramesOfZeroTimeRunUpdatesWithoutTimeAndATapInOneIsSeenLater) {
    // The press and its release both fall in frames of zero time, and three more such frames leave
    // the magazine closed. The first frame that lasts 0.02 s shows it open, so the tap was kept
    // and not lost.
    Outcome o = play(R"(pref int bullets 100
load AK-47
frames 2
dt 0
press tag:magazin
frames 1
release
frames 3
expect tag:magazin Reload.isOpen == false
dt 0.02
frames 1
expect tag:magazin Reload.isOpen == true
)");
    EXPECT_EQ(o.code, 0) << o.err;

    Outcome s = play("dt 0\nseconds 0\nframes 2\nseconds 1\n");
    EXPECT_EQ(s.code, app::Runner::kBadScript);
    EXPECT_NE(s.err.find("t.script:4: seconds: the frames of `dt 0` take no time"), std::string::npos) << s.err;
}

TEST_F(GameStateRunner, CallRunsABehavioursMethodByNameWithTheArgumentItsTypeTakes) {
    // DisableTouch on the magazine shows up in a class-wide field, while on the trigger the flag
    // is read through the object. EjectBarrell starts something that later frames finish:
    // isOptions is true straight after the call and false again 2.1 seconds on.
    Outcome o = play(R"(pref int bullets 100
load AK-47
frames 2
call tag:magazin DisableTouch true
expect class Reload.isOptions == true
call tag:tr DisableTouch true
expect tag:tr Prebacaj.isOptions == true
call tag:magazin DisableTouch false
call tag:magazin magazineClick
frames 1
expect tag:magazin Reload.isOpen == true
call tag:magazin Log "from the script"
load Revolver
seconds 0.5
call tag:tr EjectBarrell
expect tag:tr Prebacaj.isOptions == true
seconds 2.1
expect tag:tr Prebacaj.isOptions == false
)");
    ASSERT_EQ(o.code, 0) << o.err;
    // The game's log lines go to the runner's error stream, so even a run that ends with 0 can
    // have text there.
    EXPECT_NE(o.err.find("from the script"), std::string::npos) << "the log line";
}

TEST_F(GameStateRunner, ACallThatCannotBeMadeIsABadScriptNamingTheMethod) {
    // One case for each way a call can go wrong: an unknown name, a missing argument, one of the
    // wrong type, and one too many.
    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {"call tag:magazin Fly", "object magazine has no method Fly (its behaviours have "},
        {"call tag:magazin DisableTouch", "method DisableTouch of magazine takes a bool; give it after the method's name"},
        {"call tag:magazin DisableTouch maybe", "method DisableTouch of magazine takes true or false, not `maybe`"},
        {"call tag:magazin Otvori now", "method Otvori of magazine takes no argument, but the call gives `now`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Outcome o = play(std::string("load AK-47\nframes 2\n") + c.call + "\n");
        EXPECT_EQ(o.code, app::Runner::kBadScript);
        EXPECT_NE(o.err.find(std::string("t.script:3: ") + c.message), std::string::npos) << o.err;
    }
}

// The parts find each other when the scene starts rather than from the scene file, which leaves
// those fields at their defaults; print and set reach them as they reach the file's own.
TEST_F(GameStateRunner, FieldsThePartsWireUpAtStartArePrintedAndSetLikeTheFilesOwn) {
    // A reference prints as the object it points to, such as `sounds/fire`. The quotes around `1 2
    // 0` keep the three numbers of the vector together as one value. The final print needs the
    // second load, because its field belongs to a part of the Revolver scene.
    Outcome o = play(R"(pref int bullets 100
load AK-47
frames 2
print tag:tr Prebacaj.fireSound
print tag:tr Prebacaj.reload
print tag:slide Repertir.prebacaj
print tag:magazin Reload.prebacaj
print path:Canvas SetUpButton.prebacaj
print path:Canvas/menu MenuScript.repertir
print "path:parts/pivot/granade lancher/handle" launcherRep.prebacaj
set tag:tr rotateOk.EndPos "1 2 0"
print tag:tr rotateOk.EndPos
load Revolver
frames 2
print path:parts RevolverScript.revOpenchamber
)");
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "sounds/fire\nmagazine\ntrigger\ntrigger\ntrigger\nslide\ntrigger\n1 2 0\nsounds/rev open chamber\n");
}

} // namespace
