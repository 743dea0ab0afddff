// The cases' landing sounds: two sounds in turn, each a one-shot at the volume set at start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/weapon/ParticleSound.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Checks that ParticleSound alternates between two shell sounds when cases collide. CaseDriver
// adds the second sound and the component to the gun scene and sets the shell particles up to fall
// on a floor; caseSounds then lists the shell sounds from the trace in playing order. One test
// calls the collision handler directly, the other lets the particle system cause the collision.
struct CaseDriver : GunDriver {
    CaseDriver() {
        GunConfig config;
        config.tamper = [](engine::Scene& s) {
            detail::sound(s, *s.findByPath("sounds"), "shell 2");
            engine::GameObject& shells = *s.findByPath("shells");
            auto& cases = *shells.getComponent<engine::ParticleSystem>();
            cases.count = 1;
            cases.lifetime = 3;
            cases.gravity = 10;
            // The floor is what the falling case collides with in the second test; the first test
            // does not depend on it.
            cases.hasFloor = true;
            cases.floorHeight = -1;
            shells.addComponent<game::ParticleSound>();
        };
        load(config);
    }
    std::vector<std::string> caseSounds() const {
        std::vector<std::string> out;
        for (auto* e : t.trace.all("sound")) {
            const std::string path = std::get<std::string>(*e->find("path"));
            if (path.rfind("sounds/shell", 0) == 0) out.push_back(path);
        }
        return out;
    }
};

TEST(ParticleSound, CollisionsPlayTheFirstTheSecondAndTheFirstSoundAgainAsOneShots) {
    CaseDriver gun;
    engine::GameObject& shells = gun.object("shells");
    game::ParticleSound& sound = *shells.getComponent<game::ParticleSound>();
    for (int i = 0; i < 3; ++i) sound.onParticleCollision(shells);
    EXPECT_EQ(gun.caseSounds(), (std::vector<std::string>{"sounds/shell 1", "sounds/shell 2", "sounds/shell 1"}));
    for (auto* e : gun.t.trace.all("sound")) {
        EXPECT_TRUE(std::get<bool>(*e->find("oneShot")));
        // The float literal is deliberate: 0.7f widened to double is about 0.69999999, so
        // comparing with a plain 0.7 would fail.
        EXPECT_DOUBLE_EQ(std::get<double>(*e->find("volume")), 0.7f);
    }
}

TEST(ParticleSound, ACaseThrownOutLandsWithTheFirstSound) {
    CaseDriver gun;
    gun.object("shells").getComponent<engine::ParticleSystem>()->play();
    gun.frames(60);
    ASSERT_FALSE(gun.caseSounds().empty()) << "the case met the floor";
    // Only the first entry is checked, which leaves room for further sounds if the case hits the
    // floor more than once.
    EXPECT_EQ(gun.caseSounds().front(), "sounds/shell 1");
}

} // namespace
} // namespace weapon_test
