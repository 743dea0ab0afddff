// The cases' landing sounds: two sounds in turn, each a one-shot at most at the volume set at
// start, every landing at a pitch and level of its own, and brighter on a case lying there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/weapon/ParticleSound.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Builds a gun scene whose shell particle system throws a single case onto a floor and carries the
// sound component, then reads back from the trace what that case played. The scene is altered
// through the config's tamper hook, so the hook must be set before load. Tests either call the
// collision handler directly, to count landings exactly, or play the particle system and step
// frames, so that the simulated fall makes the landings.
struct CaseDriver : GunDriver {
    CaseDriver() {
        GunConfig config;
        config.tamper = [](engine::Scene& s) {
            detail::sound(s, *s.findByPath("sounds"), "shell 2");
            detail::sound(s, *s.findByPath("sounds"), "shell on shell");
            engine::GameObject& shells = *s.findByPath("shells");
            auto& cases = *shells.getComponent<engine::ParticleSystem>();
            cases.count = 1;
            cases.lifetime = 3;
            cases.gravity = 10;
            cases.hasFloor = true;
            cases.floorHeight = -1;
            shells.addComponent<game::ParticleSound>();
        };
        load(config);
    }
    std::vector<std::string> caseSounds() const {
        std::vector<std::string> out;
        for (auto* e : caseEvents()) out.push_back(std::get<std::string>(*e->find("path")));
        return out;
    }
    // The rfind from position 0 is a starts-with test: "sounds/shell 1" and "sounds/shell on
    // shell" pass, while "sounds/eject shell sound main" does not. Trace order is kept, which the
    // comparisons of neighbours rely on.
    std::vector<const engine::TraceEvent*> caseEvents() const {
        std::vector<const engine::TraceEvent*> out;
        for (auto* e : t.trace.all("sound"))
            if (std::get<std::string>(*e->find("path")).rfind("sounds/shell", 0) == 0) out.push_back(e);
        return out;
    }
    // The result of find is dereferenced unchecked, so the event must carry the field, and
    // std::get throws if it holds anything but a double.
    static double field(const engine::TraceEvent* e, const char* name) { return std::get<double>(*e->find(name)); }
};

TEST(ParticleSound, CollisionsPlayTheFirstTheSecondAndTheFirstSoundAgainAsOneShots) {
    CaseDriver gun;
    engine::GameObject& shells = gun.object("shells");
    game::ParticleSound& sound = *shells.getComponent<game::ParticleSound>();
    // Three calls are the fewest that show the turn coming back to the first sound.
    for (int i = 0; i < 3; ++i) sound.onParticleCollision(shells);
    EXPECT_EQ(gun.caseSounds(), (std::vector<std::string>{"sounds/shell 1", "sounds/shell 2", "sounds/shell 1"}));
    for (auto* e : gun.t.trace.all("sound")) {
        EXPECT_TRUE(std::get<bool>(*e->find("oneShot")));
        EXPECT_LE(std::get<double>(*e->find("volume")), 0.7 + 1e-6);
        EXPECT_GT(std::get<double>(*e->find("volume")), 0.1);
    }
}

TEST(ParticleSound, ThirtyLandingsEachRingAtAPitchAndLevelUnlikeTheOneBefore) {
    CaseDriver gun;
    engine::GameObject& shells = gun.object("shells");
    game::ParticleSound& sound = *shells.getComponent<game::ParticleSound>();
    for (int i = 0; i < 30; ++i) sound.onParticleCollision(shells);
    const auto events = gun.caseEvents();
    ASSERT_EQ(events.size(), 30u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const double pitch = CaseDriver::field(events[i], "pitch");
        EXPECT_NEAR(pitch, 1.0, game::ParticleSound::kPitchSpread + game::ParticleSound::kPitchStep) << i;
        // The first landing has no predecessor to differ from.
        if (i == 0) continue;
        EXPECT_GE(std::fabs(pitch - CaseDriver::field(events[i - 1], "pitch")), game::ParticleSound::kPitchStep - 1e-6) << i;
        EXPECT_NE(CaseDriver::field(events[i], "volume"), CaseDriver::field(events[i - 1], "volume")) << i;
    }
}

TEST(ParticleSound, EachBounceOfACaseIsSofterThanTheLandingBeforeIt) {
    CaseDriver gun;
    gun.object("shells").getComponent<engine::ParticleSystem>()->play();
    gun.frames(180);
    const auto events = gun.caseEvents();
    // Three landings give the loop two comparisons; with none or one it would pass without
    // checking anything.
    ASSERT_GE(events.size(), 3u) << "it bounced";
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_LT(CaseDriver::field(events[i], "volume"), CaseDriver::field(events[i - 1], "volume")) << i;
}

TEST(ParticleSound, ACaseComingDownOnOneLyingThereRingsOnItAndOnTheBareFloorItDoesNot) {
    CaseDriver gun;
    auto& cases = *gun.object("shells").getComponent<engine::ParticleSystem>();
    cases.play();
    gun.frames(100);
    // The first case must have stopped bouncing, or its own later landings would be taken for the
    // second's.
    ASSERT_TRUE(cases.particles().front().resting);
    // The count doubles as an index: if the first case made 4 sounds, sounds[4] is the second
    // case's first.
    const std::size_t first = gun.caseSounds().size();
    for (const std::string& path : gun.caseSounds()) EXPECT_NE(path, "sounds/shell on shell");
    // The second falls where the first lies.
    cases.play();
    // At 1/64 s a frame, 100 and 60 frames make 2.5 s, inside the 3 s lifetime, so the first case
    // is still there to be hit.
    gun.frames(60);
    const auto sounds = gun.caseSounds();
    ASSERT_GT(sounds.size(), first);
    EXPECT_EQ(sounds[first], "sounds/shell on shell");
}

TEST(ParticleSound, ACaseThrownOutLandsWithTheFirstSound) {
    CaseDriver gun;
    gun.object("shells").getComponent<engine::ParticleSystem>()->play();
    gun.frames(60);
    // Stops here when nothing sounded, since front() on an empty vector is undefined.
    ASSERT_FALSE(gun.caseSounds().empty()) << "the case met the floor";
    EXPECT_EQ(gun.caseSounds().front(), "sounds/shell 1");
}

} // namespace
} // namespace weapon_test
