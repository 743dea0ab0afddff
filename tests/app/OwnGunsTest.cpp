// Guns of one's own in the data folder's guns/: a sound one joins the build list and the carousel
// after the shipped guns, loads and fires; each broken one is left out with one line saying why,
// which the menu shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/GameSetup.h"
#include "app/OwnGuns.h"
#include "app/runner/Runner.h"
#include "app/runner/ScriptParser.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/ui/GunSelection.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/Lacks.h"
#include "tests/support/ShippedGuns.h"
#include "tests/support/TestEngine.h"

namespace {

const std::filesystem::path kContent = SLIDELOCK_CONTENT_DIR;
const std::filesystem::path kFixture = std::filesystem::path(SLIDELOCK_FIXTURE_DIR) / "own_guns" / "guns";

// The parent folders are made first because an ofstream creates a file but no folder. The stream
// is a temporary that closes at the end of the statement, so the whole text is in the file before
// anything reads it.
void write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fixture's sound gun (the pistol's file as "Compact", ten rounds, its scene written by
// make_gun_scenes.py --gun), copied into a data folder of the test's own.
void copyCompact(const std::filesystem::path& guns) {
    // One call makes both guns/ and guns/scenes/. copy_file makes no folders and throws when its
    // target exists, so this runs at most once for each data folder.
    std::filesystem::create_directories(guns / "scenes");
    std::filesystem::copy_file(kFixture / "compact.json", guns / "compact.json");
    std::filesystem::copy_file(kFixture / "scenes" / "compact.json", guns / "scenes" / "compact.json");
}

TEST(OwnGuns, ASoundGunJoinsAfterTheShippedGunsLoadsAndFires) {
    engine::testing::TempFolder data;
    copyCompact(data / "guns");
    app::GameSetup game(kContent);
    // This count takes in the menu, entry 0 of the build list, so the last shipped gun stands at
    // index shipped - 1.
    const std::size_t shipped = game.buildList().size();
    game.addOwnGuns(data / "guns");
    EXPECT_TRUE(game.ownGuns().leftOut.empty());
    ASSERT_EQ(game.buildList().size(), shipped + 1);
    EXPECT_EQ(game.buildList().back().name, "Compact");

    // Chosen in the carousel (its entry is the one after the last shipped gun), played and fired once.
    std::ostringstream out, err;
    app::RunnerOptions o;
    o.out = &out;
    o.err = &err;
    o.registry = &game.registry();
    game.registry().resetClassState();
    app::Runner runner(game.buildList(), o);
    const std::string last = "\"Canvas/Guns/" + game.buildList()[shipped - 1].name + "\"";
    // curGun counts the guns from 0 without the menu, one less than the build index. If the build
    // list had ten shipped entries, the menu and nine guns, it would start at 8, the ninth gun,
    // and Next would take it to 9, which is Compact. The raw string breaks off where the last
    // gun's name and the number go in. The press lasts three frames, yet it takes one round, from
    // 10 to 9.
    const std::string script = "pref int curGun " + std::to_string(shipped - 2) + "\n" + R"(load Menu
frames 2
expect active )" + last + R"( == true
click Canvas/Next
frames 1
expect active )" + last + R"( == false
expect active Canvas/Guns/Compact == true
expect text Canvas/Guns/Compact/Name == Compact
expect pref curGun == )" + std::to_string(shipped - 1) +
                               R"(
click Canvas/Play
frames 2
expect scene == Compact
seconds 0.5
expect text Canvas/status/Text == 10
press tag:tr
frames 3
release
frames 30
expect text Canvas/status/Text == 9
expect pref bullets == 499
)";
    EXPECT_EQ(runner.run(app::parseScript(script, "own_guns.script")), app::Runner::kRanToEnd) << err.str();
}

TEST(OwnGuns, AFolderThatIsNotThereChangesNothing) {
    engine::testing::TempFolder data;
    app::GameSetup game(kContent);
    const std::size_t shipped = game.buildList().size();
    // Nothing has made guns/ inside the temporary folder. A missing path counts as having no guns
    // of one's own, so it gives no line in leftOut either.
    game.addOwnGuns(data / "guns");
    EXPECT_EQ(game.buildList().size(), shipped);
    EXPECT_TRUE(game.ownGuns().leftOut.empty());
}

TEST(OwnGuns, EachBrokenGunIsLeftOutWithOneLineSayingWhy) {
    const std::string gun = slurp(kFixture / "compact.json");
    const std::string scene = slurp(kFixture / "scenes" / "compact.json");
    // Gives the sound gun's text under another name. The 9 is the length of "Compact" with its two
    // quotes. If the fixture's name changed, find would give npos and replace would throw, so a
    // case cannot go on quietly with the wrong name.
    auto named = [&](const std::string& name) {
        std::string g = gun;
        g.replace(g.find("\"Compact\""), 9, "\"" + name + "\"");
        return g;
    };
    struct Case {
        const char* what;
        const char* file;
        std::string gunText;
        std::string sceneText; // empty: no scene beside it
        const char* says;
    };
    // Each case spoils one thing and keeps the rest sound: the first four go with the fixture's
    // good scene, so the gun's own file is to blame, and the others have a sound gun file under a
    // name not yet taken, so the scene is. The camera scene loads, but has no trigger to fire
    // with.
    const Case cases[] = {
        {"not JSON", "bad.json", "{ \"name\": ", scene, "bad.json"},
        {"not an object", "list.json", "[1, 2]", scene, "one JSON object"},
        {"no name", "anon.json", "{ \"order\": 9 }", scene, "field name: missing"},
        {"a shipped gun's name", "ak.json", named("AK-47"), scene, "field name: \"AK-47\" is taken by another gun"},
        {"no scene beside it", "lone.json", named("Lone"), "",
         "no scene scenes/lone.json; write it with python3 content/tools/make_gun_scenes.py"},
        {"a scene that does not load", "odd.json", named("Odd"),
         R"({ "objects": [ { "name": "x", "components": [ { "type": "Nope" } ] } ] })", "Nope"},
        {"a scene that is not a gun's", "camera.json", named("Camera"), R"({ "objects": [ { "name": "Main Camera" } ] })",
         "is not a gun's scene: no trigger (tag tr) with a Prebacaj"},
        {"its art not beside it", "drawn.json", named("Drawn"), slurp(kContent / "scenes" / "pistol.json"), "field art"},
    };
    // One setup serves all the cases, since findOwnGuns hands back its result and the build list
    // is not added to here. The data folder is new for each case, so a broken gun of the case
    // before cannot add a second line.
    app::GameSetup game(kContent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TempFolder data;
        write(data / "guns" / c.file, c.gunText);
        if (!c.sceneText.empty()) write(data / "guns" / "scenes" / c.file, c.sceneText);
        app::OwnGuns own = app::findOwnGuns(data / "guns", game.files(), game.registry());
        EXPECT_TRUE(own.guns.empty());
        ASSERT_EQ(own.leftOut.size(), 1u);
        // rfind from position 0 can match at the very start and nowhere else, so this asks whether
        // the line begins with the file's name, such as "bad.json: ". The ASSERT above it keeps
        // leftOut[0] from being read when the list is empty.
        EXPECT_EQ(own.leftOut[0].rfind(std::string(c.file) + ": ", 0), 0u) << own.leftOut[0];
        EXPECT_NE(own.leftOut[0].find(c.says), std::string::npos) << own.leftOut[0];
    }
}

TEST(OwnGuns, TwoFilesOfOneNameKeepTheFirstAndOrderPlacesThem) {
    engine::testing::TempFolder data;
    copyCompact(data / "guns");
    std::string second = slurp(kFixture / "compact.json");
    // Three files are at play. compact.json and copy.json are both named "Compact", and the one
    // whose file name sorts first keeps the name. early.json sorts last but has order 1 against 9,
    // so its gun comes first in the list. Each needs a scene under its own file name, or it would
    // be left out for that instead.
    write(data / "guns" / "copy.json", second);
    write(data / "guns" / "scenes" / "copy.json", slurp(kFixture / "scenes" / "compact.json"));
    // copy.json is already written, so changing the text here does not touch it. The lengths are
    // those of the quoted name, 9, and of "order": 9 with its quotes, colon and space, 10.
    second.replace(second.find("\"Compact\""), 9, "\"Early\"");
    second.replace(second.find("\"order\": 9"), 10, "\"order\": 1");
    write(data / "guns" / "early.json", second);
    write(data / "guns" / "scenes" / "early.json", slurp(kFixture / "scenes" / "compact.json"));
    app::GameSetup game(kContent);
    app::OwnGuns own = app::findOwnGuns(data / "guns", game.files(), game.registry());
    ASSERT_EQ(own.guns.size(), 2u);
    EXPECT_EQ(own.guns[0].name, "Early");
    EXPECT_EQ(own.guns[1].name, "Compact");
    ASSERT_EQ(own.leftOut.size(), 1u);
    EXPECT_EQ(own.leftOut[0].rfind("copy.json: field name: \"Compact\" is taken", 0), 0u) << own.leftOut[0];
}

TEST(OwnGuns, TheMenuGetsAnEntryEachAndTheLinesOfTheGunsLeftOut) {
    testing_support::TestEngine t;
    app::GameSetup game(kContent);
    // The scene holds a pointer to the engine in t, so t is declared first and is destroyed after
    // it.
    engine::Scene menu("Menu", 0, &t.engine);
    engine::loadSceneFile(kContent / "scenes" / "menu.json", menu, game.registry());
    // The result is made by hand, so this tests the menu step without reading a guns folder.
    app::OwnGuns own{{{"Compact", "unused"}}, {"bad.json: not JSON"}};
    // Here the menu is not counted, unlike in the tests above. With a build list of ten this is 9,
    // and the first own gun gets build index 10, the number its button must pass on to load it.
    const int shipped = static_cast<int>(game.buildList().size()) - 1; // the guns after the menu
    app::addOwnGunsToMenu(menu, own, shipped + 1);

    auto* selection = menu.findByPath("Menu Scripts")->getComponent<game::GunSelection>();
    ASSERT_EQ(selection->listOgGun.size(), static_cast<std::size_t>(shipped) + 1);
    engine::GameObject* entry = menu.findByPath("Canvas/Guns/Compact");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(selection->listOgGun.back().gun.get(), entry);
    // The entry starts hidden, as the carousel shows it when its turn comes.
    EXPECT_FALSE(entry->activeSelf());
    auto* button = entry->getComponent<engine::Button>();
    ASSERT_EQ(button->onClickCalls.size(), 1u);
    EXPECT_EQ(button->onClickCalls[0].method, "transfermyLoadLevel");
    EXPECT_EQ(button->onClickCalls[0].intArgument, shipped + 1);
    EXPECT_EQ(menu.findByPath("Canvas/Guns/Compact/Name")->getComponent<engine::Text>()->text(), "Compact");
    engine::GameObject* note = menu.findByPath("Canvas/own guns left out");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getComponent<engine::Text>()->text(), "Left out of the guns folder:\nbad.json: not JSON");
}

TEST(OwnGuns, TheProgramWithADataFolderPlaysThemAndSaysWhatItLeftOut) {
    SKIP_WHERE_LACKING(Processes);
    engine::testing::TempFolder data;
    copyCompact(data / "store" / "guns");
    write(data / "store" / "guns" / "broken.json", "{ \"name\": ");
    write(data / "play.script", R"(load Menu
frames 2
expect active "Canvas/own guns left out" == true
expect active Canvas/Guns/Compact == false
load Compact
seconds 0.3
expect text Canvas/status/Text == 10
)");
    // The shell runs this line, so the paths stand in single quotes to stay whole if they hold
    // spaces. The program's own output is thrown away, and its standard error is kept for the
    // check below. The status is 0 when the script met all its expectations, so the broken gun
    // beside Compact did not stop the run.
    const std::string command = std::string(SLIDELOCK_BINARY) + " run '" + (data / "play.script").string() + "' --data-dir '" +
                                (data / "store").string() + "' 2> '" + (data / "stderr").string() + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << slurp(data / "stderr");
    EXPECT_NE(slurp(data / "stderr").find("slidelock: left out of the guns folder: broken.json: 1:"), std::string::npos)
        << slurp(data / "stderr");
}

} // namespace
