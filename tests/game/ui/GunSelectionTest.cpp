// The carousel with many guns: a picture read only as its page comes near (a missing one far
// off stops nothing until then), where each page is, and paging by arrows, keys, swipes and a
// tap, on the shipped menu with a build list longer than the shipped one.
#include "game/ui/GunSelection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/runner/Runner.h"
#include "app/runner/ScriptParser.h"
#include "engine/core/ContentError.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/TestEngine.h"

namespace game {
namespace {

const std::filesystem::path kContent = SLIDELOCK_CONTENT_DIR;
const std::filesystem::path kFixtures = SLIDELOCK_FIXTURE_DIR;

// A carousel built as the menu's is, `count` guns with a picture each in `art` (a copy of a
// fixture picture per gun, so each is a file of its own), all but the first hidden.
struct Carousel {
    testing_support::TestEngine t;
    engine::testing::TempFolder art;
    GunSelection* selection = nullptr;
    std::vector<engine::SpriteRenderer*> pictures;
    std::vector<engine::Text*> places;

    explicit Carousel(int count, int missing = -1) {
        auto& s = t.engine.activeScene();
        engine::GameObject& scripts = s.createObject("Menu Scripts");
        selection = &scripts.addComponent<GunSelection>();
        for (int i = 0; i < count; ++i) {
            const std::filesystem::path file = art / ("gun" + std::to_string(i) + ".svg");
            if (i != missing) std::filesystem::copy_file(kFixtures / "art" / "red.svg", file);
            engine::GameObject& gun = s.createObject("Gun " + std::to_string(i));
            gun.setActive(i == 0);
            auto& r = gun.addComponent<engine::SpriteRenderer>();
            r.size = {300, 100};
            engine::GameObject& where = s.createObject("Position", &gun);
            auto& text = where.addComponent<engine::Text>();
            pictures.push_back(&r);
            places.push_back(&text);
            selection->listOgGun.push_back(
                {engine::Ref<engine::GameObject>(&gun), file.string(), engine::Ref<engine::Text>(&text)});
        }
    }

    // The guns whose renderers have been given their pictures.
    std::vector<int> drawn() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (!pictures[i]->art.empty()) out.push_back(static_cast<int>(i));
        return out;
    }
};

std::vector<int> upTo(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

TEST(GunSelectionPages, APictureIsGivenOnlyToThePageShownAndItsNeighboursAndStaysAsThePagesMoveOn) {
    constexpr int kGuns = 17;
    struct Case {
        const char* what;
        int stored; // "curGun", or -1 for none
        int shownFirst;
    };
    const Case cases[] = {{"a first start", -1, 0}, {"a stored gun in the middle", 8, 8}, {"the last gun", kGuns - 1, kGuns - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Carousel m(kGuns);
        if (c.stored >= 0) m.t.services.prefs.setInt("curGun", c.stored);
        m.t.frames(1);
        ASSERT_EQ(m.selection->curPos, c.shownFirst);
        EXPECT_EQ(m.drawn(), upTo(std::max(0, c.shownFirst - 1), std::min(kGuns - 1, c.shownFirst + 1)));
        EXPECT_EQ(m.places[static_cast<std::size_t>(c.shownFirst)]->text(),
                  std::to_string(c.shownFirst + 1) + " / " + std::to_string(kGuns));
        // Walking on, each step gives the next page's picture and no other.
        int low = std::max(0, c.shownFirst - 1);
        for (int pos = c.shownFirst + 1; pos < kGuns; ++pos) {
            m.selection->Next();
            EXPECT_EQ(m.drawn(), upTo(low, std::min(kGuns - 1, pos + 1))) << "at " << pos;
            EXPECT_EQ(m.places[static_cast<std::size_t>(pos)]->text(), std::to_string(pos + 1) + " / " + std::to_string(kGuns));
        }
        for (int pos = m.selection->curPos - 1; pos >= 0; --pos) {
            m.selection->Prev();
            low = std::min(low, std::max(0, pos - 1));
            EXPECT_EQ(m.drawn().front(), low) << "at " << pos;
        }
    }
}

// A picture not there is found when its page comes near, not when the menu starts: the start
// reads no picture it does not show.
TEST(GunSelectionPages, AMissingPictureFarOffStopsNothingUntilItsNeighbourIsShown) {
    constexpr int kMissing = 12;
    Carousel m(17, kMissing);
    m.t.frames(2);
    for (int pos = 1; pos < kMissing - 1; ++pos) m.selection->Next();
    ASSERT_EQ(m.selection->curPos, kMissing - 2);
    try {
        m.selection->Next();
        FAIL() << "the missing picture was not reported";
    } catch (const engine::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("object Menu Scripts, component GunSelection, field listOgGun[12].art"), std::string::npos) << what;
        EXPECT_NE(what.find("gun12.svg"), std::string::npos) << what;
    }
}

// --- the shipped menu with ten guns of one's own after the shipped ones

struct LongMenu : ::testing::Test {
    static constexpr int kOwn = 10;
    engine::testing::TempFolder data;
    app::GameSetup game{kContent};
    std::size_t shipped = 0;

    LongMenu() {
        shipped = game.buildList().size() - 1; // less the menu
        std::ifstream in(kFixtures / "own_guns" / "guns" / "compact.json", std::ios::binary);
        std::ostringstream gun;
        gun << in.rdbuf();
        std::filesystem::create_directories(data / "guns" / "scenes");
        for (int i = 1; i <= kOwn; ++i) {
            std::string g = gun.str();
            g.replace(g.find("\"Compact\""), 9, "\"Own " + std::to_string(i) + "\"");
            std::ofstream(data / "guns" / ("own" + std::to_string(i) + ".json"), std::ios::binary) << g;
            std::filesystem::copy_file(kFixtures / "own_guns" / "guns" / "scenes" / "compact.json",
                                       data / "guns" / "scenes" / ("own" + std::to_string(i) + ".json"));
        }
        game.addOwnGuns(data / "guns");
    }

    int guns() const { return static_cast<int>(shipped) + kOwn; }
    std::string total() const { return std::to_string(guns()); }

    void play(const std::string& script) {
        std::ostringstream out, err;
        app::RunnerOptions o;
        o.out = &out;
        o.err = &err;
        o.registry = &game.registry();
        game.registry().resetClassState();
        app::Runner runner(game.buildList(), o);
        EXPECT_EQ(runner.run(app::parseScript(script, "carousel.script")), app::Runner::kRanToEnd) << err.str() << out.str();
    }
};

TEST_F(LongMenu, TheKeysWalkEveryGunToTheEndAndBackEachPageSayingWhereItIs) {
    ASSERT_TRUE(game.ownGuns().leftOut.empty());
    ASSERT_GE(guns(), 17);
    std::string script = "load Menu\nframes 2\nexpect text Canvas/Guns/AK-47/Plate/Position == \"1 / " + total() + "\"\n";
    std::vector<std::string> names;
    for (std::size_t i = 1; i < game.buildList().size(); ++i) names.push_back(game.buildList()[i].name);
    for (int i = 1; i < guns(); ++i) {
        const std::string gun = "Canvas/Guns/" + names[static_cast<std::size_t>(i)];
        // A gun of one's own is a plate itself, its place written on it.
        const char* place = static_cast<std::size_t>(i) < shipped ? "/Plate/Position" : "/Position";
        script += "key tap right\nexpect \"name:Menu Scripts\" GunSelection.curPos == " + std::to_string(i) + "\n";
        script += "expect active \"" + gun + "\" == true\n";
        script += "expect active \"Canvas/Guns/" + names[static_cast<std::size_t>(i - 1)] + "\" == false\n";
        script += "expect text \"" + gun + place + "\" == \"" + std::to_string(i + 1) + " / " + total() + "\"\n";
    }
    script += "expect path:Canvas/Next Button.interactable == false\nkey tap right\n";
    script += "expect \"name:Menu Scripts\" GunSelection.curPos == " + std::to_string(guns() - 1) + "\n";
    script += "expect pref curGun == " + std::to_string(guns() - 1) + "\n";
    script += "key tap left\nexpect \"name:Menu Scripts\" GunSelection.curPos == " + std::to_string(guns() - 2) + "\n";
    play(script);
}

TEST_F(LongMenu, ASwipeStepsOrSlidesBackAndATapLaunchesTheGunShown) {
    struct Case {
        const char* what;
        int startAt;
        const char* gesture; // from a press in the carousel's middle
        int endsAt;
    };
    const int last = guns() - 1;
    const Case cases[] = {
        {"a long swipe to the left shows the next gun", 0, "drag -400 0 8\nrelease", 1},
        {"a long swipe to the right shows the one before", 5, "drag 400 0 8\nrelease", 4},
        {"a quick short flick steps", 3, "drag -60 0 3\nrelease", 4},
        {"a slow short swipe slides back", 3, "drag -100 0 40\nrelease", 3},
        {"no gun before the first", 0, "drag 400 0 8\nrelease", 0},
        {"no gun after the last", last, "drag -400 0 8\nrelease", last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string at = std::to_string(c.endsAt);
        play("pref int curGun " + std::to_string(c.startAt) + "\nload Menu\nframes 2\npress 640 400\nframes 1\n" + c.gesture +
             "\nseconds 0.5\nexpect \"name:Menu Scripts\" GunSelection.curPos == " + at + "\nexpect pref curGun == " + at + "\n");
    }
    // While the finger is down the page follows it with its neighbour beside it; let go, one
    // page stays, back at its place.
    play(R"(load Menu
frames 2
press 640 400
frames 1
drag -300 0 6
expect active Canvas/Guns/AK-47 == true
expect active Canvas/Guns/Pistol == true
expect path:Canvas/Guns/AK-47 Transform.localPosition == "340 400 0"
expect path:Canvas/Guns/Pistol Transform.localPosition == "1220 400 0"
release
seconds 0.5
expect active Canvas/Guns/AK-47 == false
expect active Canvas/Guns/Pistol == true
expect path:Canvas/Guns/Pistol Transform.localPosition == "640 400 0"
expect path:Canvas/Guns/AK-47 Transform.localPosition == "640 400 0"
)");
    play(
        "pref int bullets 50\npref int curGun 2\nload Menu\nframes 2\npress 640 400\nframes 1\nrelease\nframes 2\nexpect scene "
        "== AR-15\n");
}

// A key pressed while a panel or dialog is over the carousel leaves it alone, as the shade under
// the panel keeps presses from it; the shared dialogs are found again on a later visit to the menu.
TEST_F(LongMenu, TheKeysLeaveTheCarouselAloneWhileAPanelOrADialogCoversIt) {
    struct Case {
        const char* what;
        const char* open; // script lines, after the menu's first frames
        int endsAt;
    };
    const Case cases[] = {
        {"nothing over it", "", 1},
        {"the information panel", "click Canvas/Info\nseconds 0.5", 0},
        {"the hints and keys page", "click Canvas/Options\nseconds 0.5", 0},
        {"the more-games dialog", "click \"Canvas/More Games\"\nseconds 0.5", 0},
        {"the more-games dialog on a second visit to the menu",
         "pref int bullets 50\nclick Canvas/Play\nframes 2\nexpect scene == AK-47\nload Menu\nframes 2\nclick \"Canvas/More "
         "Games\"\nseconds 0.5",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(std::string("load Menu\nframes 2\n") + c.open +
             "\nkey tap right\nexpect \"name:Menu Scripts\" GunSelection.curPos == " + std::to_string(c.endsAt) + "\n");
    }
}

} // namespace
} // namespace game
