// The menu's sounds as a player hears them: the carousel's step, PLAY, a dialog opening and
// closing, and the reward's chime, each at its moment and each a sound of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/Spectrum.h"

namespace {

using testing_support::Played;

// The menu sounds played, in order.
std::vector<std::string> menuSounds(const Played& p) {
    std::vector<std::string> out;
    // The prefix "SharedUI/sounds/" is 16 characters long, and rfind from position 0 matches it
    // only at the start of the path. So "SharedUI/sounds/step" gives "step", and sounds played
    // from elsewhere are left out.
    for (auto* e : p.trace.all("sound"))
        if (const std::string path = std::get<std::string>(*e->find("path")); path.rfind("SharedUI/sounds/", 0) == 0)
            out.push_back(path.substr(16));
    return out;
}

// The lists are compared whole, so an extra, missing or misplaced sound fails. In the video case
// the offer gives "open" and "close", then the Reward dialog comes with "reward" in place of
// "open", and its OK gives the last "close".
TEST(UiSound, TheCarouselPlayTheDialogsAndTheRewardEachSoundAtTheirMoment) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> heard;
    } cases[] = {
        {"the carousel stepped both ways", "click Canvas/Next\nframes 1\nclick Canvas/Prev\nframes 1\n", {"step", "step"}},
        {"the information panel opened and closed",
         "click Canvas/Info\nseconds 0.5\nclick \"Canvas/Info Panel/Content/Close\"\nseconds 0.5\n",
         {"open", "close"}},
        {"the bullet offer opened and declined",
         "click \"Canvas/Add Bullets\"\nseconds 0.5\nclick SharedUI/AddMoreBullets/Decline\nseconds 0.5\n",
         {"open", "close"}},
        {"PLAY", "click Canvas/Play\nframes 2\nexpect scene == AK-47\n", {"play"}},
        {"the reward of a video watched",
         "click \"Canvas/Add Bullets\"\nseconds 0.5\nclick SharedUI/AddMoreBullets/Accept\nseconds 5.5\nexpect active "
         "SharedUI/Reward == true\n"
         "click SharedUI/Reward/OK\nseconds 0.5\n",
         {"open", "close", "reward", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case is a new run, and its trace includes the menu's loading, so a sound made by
        // the load itself would also fail the comparison.
        Played p = testing_support::playShipped(std::string("load Menu\nframes 2\n") + c.script, "menu.script");
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(menuSounds(p), c.heard);
    }
}

// The clips are synthesized straight from the scene file, without running the game.
TEST(UiSound, EachMenuSoundIsShortAudibleAndUnlikeTheOthers) {
    const engine::ComponentRegistry& registry = testing_support::shippedContent().registry();
    engine::Scene scene("Menu", 0);
    engine::loadSceneFile(std::filesystem::path(SLIDELOCK_CONTENT_DIR) / "scenes" / "menu.json", scene, registry);
    std::vector<std::vector<float>> heard;
    for (const char* name : {"step", "play", "open", "close", "reward"}) {
        SCOPED_TRACE(name);
        engine::GameObject* o = scene.findByPath(std::string("SharedUI/sounds/") + name);
        ASSERT_NE(o, nullptr);
        const std::vector<float> s = engine::synthesize(o->getComponent<engine::AudioSource>()->clip, 48000);
        EXPECT_GT(testing_support::peakOf(s), 0.1f);
        EXPECT_LE(testing_support::peakOf(s), 0.6f) << "quieter than a report";
        // At 48000 samples a second, the sample count divided by 48000 is the length in seconds,
        // so a clip of 48000 samples is already too long.
        EXPECT_LT(static_cast<double>(s.size()) / 48000, 1.0);
        // Compares with every earlier clip, so each pair is checked once. A different length or a
        // single differing sample is enough to pass.
        for (const auto& other : heard) EXPECT_NE(s, other);
        heard.push_back(s);
    }
}

} // namespace
