// The game's one set-up: the engine gets the shipped build list and starts in the menu, and the
// sound device has each scene's sounds made when that scene loads, before any of them plays.
#include "app/GameSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingServices.h"
#include "game/weapon/Prebacaj.h"
#include "tests/support/ShippedContent.h"

namespace {

// A sound device that notes which clips it was asked to make ahead of their play, and every play.
struct ClipRecorder : engine::AudioDevice {
    std::vector<std::string> loaded, played;
    engine::VoiceHandle play(const engine::AudioClip& clip, float, float, engine::SoundGroup) override {
        played.push_back(clip.name);
        return {};
    }
    void load(const engine::AudioClip& clip) override { loaded.push_back(clip.name); }
};

// The clip names of every audio source of a shipped scene, read from its file alone.
std::vector<std::string> clipsOfScene(const std::string& name) {
    const app::GameSetup& game = testing_support::shippedContent();
    std::vector<std::string> clips;
    for (const engine::BuildListEntry& entry : game.files()) {
        if (entry.name != name) continue;
        engine::Scene scene(entry.name, 0);
        engine::loadSceneFile(entry.file, scene, game.registry());
        for (const auto& o : scene.objects())
            for (const engine::AudioSource* a : o->getComponents<engine::AudioSource>()) clips.push_back(a->clip.name);
    }
    std::sort(clips.begin(), clips.end());
    return clips;
}

// The clips of `wanted` that the device was not asked to make.
std::vector<std::string> notMade(const ClipRecorder& audio, const std::vector<std::string>& wanted) {
    std::vector<std::string> missing;
    for (const std::string& clip : wanted)
        if (std::find(audio.loaded.begin(), audio.loaded.end(), clip) == audio.loaded.end()) missing.push_back(clip);
    return missing;
}

// The menu's own sounds hang under its shared dialogs, which move to the scene that survives
// loads as they wake: they are made at the load all the same.
TEST(GameSetup, TheMenuStartsWithItsSoundsMadeAndEachSceneLoadedLaterHasItsOwnMadeAsItLoads) {
    ClipRecorder audio;
    engine::RecordingServices services;
    engine::Engine e(services.services(nullptr, &audio));
    app::startGame(e, testing_support::shippedContent());
    EXPECT_EQ(e.activeScene().name(), "Menu");
    EXPECT_EQ(e.sceneCount(), static_cast<int>(testing_support::shippedContent().buildList().size()));
    const std::vector<std::string> menu = clipsOfScene("Menu");
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(notMade(audio, menu), std::vector<std::string>{});
    EXPECT_TRUE(audio.played.empty());

    e.frame(1.0f / 60);
    audio.loaded.clear();
    services.prefs.setInt("bullets", 100);
    testing_support::shippedContent().registry().resetClassState();
    e.loadSceneNow(e.buildIndexOf("AK-47"));
    const std::vector<std::string> gun = clipsOfScene("AK-47");
    ASSERT_FALSE(gun.empty());
    EXPECT_EQ(notMade(audio, gun), std::vector<std::string>{});
    testing_support::shippedContent().registry().resetClassState();
}

TEST(GameSetup, AStartWithNoSceneLeavesTheLoadToTheCallerAndWithoutASoundDeviceMakesNoSounds) {
    engine::RecordingServices services;
    engine::Engine e(services.services());
    app::startGame(e, testing_support::shippedContent(), {.scene = -1, .keys = false});
    EXPECT_TRUE(e.activeScene().objects().empty());
    e.loadSceneNow(e.buildIndexOf("Menu"));
    EXPECT_EQ(e.activeScene().name(), "Menu");
}

} // namespace
