/*
 * Drives particle systems through a headless-style engine fixture and checks what becomes of their
 * particles: flight, bounces, fading, expiry and the cap on how many are kept. Each test builds a
 * system on a fresh object, sets its fields, calls play() and then advances time, mostly through
 * the engine's frames and once through simulate() directly. The particle list is read back between
 * steps. Landings are also followed from the outside, by a behaviour on the same object that pairs
 * each collision callback with the system's landing records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct LandingCounter : ComponentType<LandingCounter, Behaviour> {
    static constexpr std::string_view kTypeName = "LandingCounter";
    int landings = 0;
    std::vector<ParticleLanding> told; // the system's landing each call is about
    void onParticleCollision(GameObject& o) override {
        const auto& batch = o.getComponent<ParticleSystem>()->landings();
        // The batch holds just the latest landings while collisionCount() runs on, so their
        // difference is the number of landings before this batch. With a count of 3 and a batch of
        // 1, base is 2, and the call made when landings is 2 reads entry 0. This relies on one
        // callback per landing, with the count already including the whole batch.
        const int base = o.getComponent<ParticleSystem>()->collisionCount() - static_cast<int>(batch.size());
        const auto index = static_cast<std::size_t>(landings - base);
        // A negative difference turns into a huge index in the unsigned cast, so this one test
        // rejects both ends.
        if (index < batch.size()) told.push_back(batch[index]);
        ++landings;
    }
};

struct Effects : ::testing::Test {
    testing_support::TestEngine t;
    Scene* s = nullptr;
    void SetUp() override { s = &t.engine.newEmptyScene("effects"); }
    // Every call makes another object, so one test can hold several independent systems. The
    // position is set before play(), since a burst starts from where its object stands.
    ParticleSystem& system(Vector3 at) {
        GameObject& o = s->createObject("fx");
        o.transform().setPosition(at);
        return o.addComponent<ParticleSystem>();
    }
    // An ejected case: thrown right and up from 2 units above the floor.
    ParticleSystem& caseEjector() {
        // From height 2, an upward speed of 3 under gravity 20 adds 9/40, so the top is near 2.225
        // and the floor lies 3 units below the start.
        ParticleSystem& p = system({0, 2, 0});
        p.count = 1;
        p.duration = 0.5f;
        p.lifetime = 6;
        p.velocity = {2, 3};
        p.gravity = 20;
        p.spin = 5400;
        p.hasFloor = true;
        p.floorHeight = -1;
        p.bounciness = 0.33f;
        return p;
    }
};

TEST_F(Effects, ACaseFliesOutSpinningFallsBouncesAndComesToRestOnTheFloor) {
    ParticleSystem& p = caseEjector();
    auto& counter = p.gameObject().addComponent<LandingCounter>();
    p.play();
    ASSERT_EQ(p.particles().size(), 1u);

    float highest = 2, angle0 = p.particles()[0].angle;
    bool spun = false;
    // At 1/60 s a frame these 12 frames span 0.2 s, enough to pass the top of the flight at 3/20 =
    // 0.15 s.
    for (int i = 0; i < 12; ++i) {
        t.frames(1);
        highest = std::max(highest, p.particles()[0].position.y);
        spun = spun || std::abs(p.particles()[0].angle - angle0) > 90;
    }
    EXPECT_GT(highest, 2.05f) << "thrown upwards first";
    EXPECT_TRUE(spun);

    // Starts above any height the case reaches, so the first frame replaces it.
    float lowest = 10;
    for (int i = 0; i < 180; ++i) {
        t.frames(1);
        lowest = std::min(lowest, p.particles()[0].position.y);
    }
    const Particle& c = p.particles()[0];
    EXPECT_GE(lowest, -1.0f) << "never below the floor";
    EXPECT_TRUE(c.resting);
    EXPECT_FLOAT_EQ(c.position.y, -1.0f);
    EXPECT_GE(c.bounces, 2) << "bounces before it lies still";
    EXPECT_LE(c.bounces, 5);
    EXPECT_GT(c.position.x, 1.0f) << "carried away from the port";
    EXPECT_EQ(p.collisionCount(), c.bounces);
    EXPECT_EQ(counter.landings, c.bounces);

    // A copy, because c refers into the system's own list and would follow any later movement.
    Vector2 rest = c.position;
    t.frames(30);
    EXPECT_EQ(p.particles()[0].position, rest);
    // About 3.7 s have run at 1/60 s a frame: past the 0.5 s duration but inside the lifetime of
    // 6, so the particle outlives the burst.
    EXPECT_FALSE(p.isPlaying()) << "the burst itself ends with its duration";
}

TEST_F(Effects, EachLandingIsToldWhereHowFastAndWhichBounceItWasAndWhetherItCameToRest) {
    ParticleSystem& p = caseEjector();
    auto& counter = p.gameObject().addComponent<LandingCounter>();
    p.play();
    // Long enough to come to rest, yet about 4 s is still short of the lifetime of 6, so particle
    // 0 exists to be read.
    t.frames(240);
    const Particle& c = p.particles()[0];
    ASSERT_TRUE(c.resting);
    ASSERT_EQ(counter.told.size(), static_cast<std::size_t>(c.bounces));
    for (std::size_t i = 0; i < counter.told.size(); ++i) {
        const ParticleLanding& l = counter.told[i];
        EXPECT_EQ(l.bounces, static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(l.position.y, -1.0f);
        EXPECT_EQ(l.resting, i + 1 == counter.told.size()) << i;
        // Each bounce keeps a third of the falling speed, so it comes down slower.
        if (i == 0) continue;
        // The band is 0.28 to 0.38 of the previous speed: after a first landing near 11.4, the
        // second must come in between about 3.2 and 4.3.
        EXPECT_NEAR(l.speed, counter.told[i - 1].speed * 0.33f, counter.told[i - 1].speed * 0.05f) << i;
    }
    // Thrown 3 units up and falling 3 below, it meets the floor at about sqrt(2 g h).
    EXPECT_NEAR(counter.told[0].speed, std::sqrt(2 * 20 * (3.0f + 9.0f / 40)), 0.5f);
    EXPECT_EQ(counter.told.back().position, c.position);
}

TEST_F(Effects, ABounceKeepsAboutAThirdOfTheFallingSpeed) {
    ParticleSystem& p = caseEjector();
    // With no upward throw the fall is exactly 3 units, which the expected rebound height is
    // worked out from.
    p.velocity = {0, 0};
    p.spin = 0;
    p.play();
    float peakAfterFirstBounce = -1;
    bool bounced = false;
    for (int i = 0; i < 300; ++i) {
        // Finer steps sample the peak more closely. The 300 steps cover 1.25 s; the first landing
        // comes at about 0.55 s and the rebound peaks near 0.73 s.
        t.frames(1, 1.0f / 240.0f);
        const Particle& c = p.particles()[0];
        if (c.bounces == 1) {
            bounced = true;
            peakAfterFirstBounce = std::max(peakAfterFirstBounce, c.position.y);
        }
    }
    ASSERT_TRUE(bounced);
    // Falling 3 units, a third of the speed rises a ninth of the height.
    EXPECT_NEAR(peakAfterFirstBounce - -1.0f, 3.0f * 0.33f * 0.33f, 0.06f);
}

TEST_F(Effects, SmokeRisesSpreadsAndFadesOverAboutASecond) {
    ParticleSystem& p = system({0, 0, 0});
    p.count = 6;
    p.duration = 0.8f;
    p.lifetime = 1.1f;
    p.velocity = {0.2f, 0.5f};
    p.spread = 0.15f;
    // Negative gravity pushes upwards, so the smoke keeps rising while drag slows it.
    p.gravity = -0.4f;
    p.drag = 0.8f;
    p.startSize = 0.3f;
    p.endSize = 0.9f;
    p.startAlpha = 0.35f;
    p.endAlpha = 0;
    p.play();
    ASSERT_EQ(p.particles().size(), 6u);
    // Half a second is 0.45 of the lifetime; a straight blend gives a size near 0.57 and an alpha
    // near 0.19, inside the bounds below.
    t.frames(30);
    ASSERT_EQ(p.particles().size(), 6u) << "still there after half a second";
    for (const Particle& q : p.particles()) {
        EXPECT_GT(q.position.y, 0.1f);
        EXPECT_GT(p.sizeOf(q), 0.5f);
        EXPECT_LT(p.alphaOf(q), 0.25f);
        EXPECT_GT(p.alphaOf(q), 0.1f);
    }
    t.frames(40);
    EXPECT_TRUE(p.particles().empty()) << "gone after about a second";
}

TEST_F(Effects, AFlashLastsOneOrTwoFramesAndItsPetalsDifferFromShotToShot) {
    ParticleSystem& p = system({0, 0, 0});
    p.count = 7;
    p.petals = 7;
    p.duration = 0.06f;
    // Just over two frames of 1/60 s (0.0333), so a third frame outlives it.
    p.lifetime = 0.034f;
    p.play();
    // Copied, since the next play() refills the same list. The first burst has expired by then, so
    // the sizes match.
    std::vector<Particle> first = p.particles();
    int visible = 0;
    for (int i = 0; i < 5; ++i) {
        t.frames(1);
        if (!p.particles().empty()) ++visible;
    }
    EXPECT_GE(visible, 1);
    EXPECT_LE(visible, 2);

    p.play();
    ASSERT_EQ(p.particles().size(), first.size());
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        differs = differs || first[i].angle != p.particles()[i].angle || first[i].length != p.particles()[i].length;
        EXPECT_GE(p.particles()[i].length, 0.5f);
        EXPECT_LE(p.particles()[i].length, 1.0f);
    }
    EXPECT_TRUE(differs);
}

TEST_F(Effects, TheSameSeedGivesTheSameParticles) {
    auto run = [&](int seed) {
        ParticleSystem& p = system({0, 0, 0});
        p.seed = seed;
        p.count = 5;
        p.spread = 1;
        p.spinSpread = 100;
        p.lifetime = 5;
        p.gravity = 9;
        p.hasFloor = true;
        p.floorHeight = -0.5f;
        p.play();
        t.frames(20);
        // The second play comes while the first burst is still alive, so the comparison covers
        // both bursts and the random sequence carrying on between them.
        p.play();
        t.frames(20);
        std::vector<float> out;
        for (const Particle& q : p.particles()) out.insert(out.end(), {q.position.x, q.position.y, q.angle, q.length});
        return out;
    };
    // Each run uses a new system at a later engine time, so equal results also show that the clock
    // does not feed the randomness.
    std::vector<float> a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(Effects, ManyPlaysKeepABoundedNumberOfParticles) {
    ParticleSystem& p = system({0, 0, 0});
    p.count = 3;
    p.lifetime = 100;
    // 600 particles are requested with no frame in between, so expiry cannot be what limits the
    // number.
    for (int i = 0; i < 200; ++i) p.play();
    EXPECT_EQ(p.particles().size(), ParticleSystem::kMaxParticles);
}

// The pool keeps the newest particles in the order they came: each play here is marked by where
// its object stood, so the survivors tell which plays they are from.
TEST_F(Effects, AFullPoolKeepsTheNewestParticlesInOrderAndABurstLargerThanThePoolItsLastOnes) {
    struct Case {
        const char* what;
        int plays, perPlay, lastBurst; // lastBurst > 0: one more play of that many, at x = plays
        float oldestX, newestX;
        std::size_t fromLastBurst;
    };
    // The expected values fit a pool of 256. Three per play: 85 whole plays make 255, plus one
    // particle from play 114. In the last case 200 of the burst leave room for 56, which is 28
    // plays of two, 72 to 99.
    const Case cases[] = {
        {"many small plays", 200, 3, 0, 114, 199, 0},
        {"a burst larger than the pool after them", 10, 5, 300, 10, 10, ParticleSystem::kMaxParticles},
        {"a burst that fills part of the pool", 100, 2, 200, 72, 100, 200},
    };
    for (const Case& c : cases) {
        ParticleSystem& p = system({0, 0, 0});
        p.lifetime = 100;
        p.count = c.perPlay;
        // No frame runs here, so particles stay where they were emitted and x can be compared
        // exactly with the play's number.
        for (int i = 0; i < c.plays; ++i) {
            p.gameObject().transform().setPosition({static_cast<float>(i), 0, 0});
            p.play();
        }
        if (c.lastBurst > 0) {
            p.gameObject().transform().setPosition({static_cast<float>(c.plays), 0, 0});
            p.count = c.lastBurst;
            p.play();
        }
        const auto& kept = p.particles();
        ASSERT_EQ(kept.size(), ParticleSystem::kMaxParticles) << c.what;
        EXPECT_EQ(kept.front().position.x, c.oldestX) << c.what;
        EXPECT_EQ(kept.back().position.x, c.newestX) << c.what;
        std::size_t fromLast = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (i > 0) {
                EXPECT_LE(kept[i - 1].position.x, kept[i].position.x) << c.what << " at " << i;
            }
            if (c.lastBurst > 0 && kept[i].position.x == static_cast<float>(c.plays)) ++fromLast;
        }
        EXPECT_EQ(fromLast, c.fromLastBurst) << c.what;
    }
}

// A system nobody looked at for a long while catches up in one go: it ends the particles the
// wait outlived and carries the others as far as the wait was long.
TEST_F(Effects, ALongCatchUpEndsTheParticlesItOutlivesAndAgesTheRestByAllOfIt) {
    ParticleSystem& brief = system({0, 0, 0});
    brief.lifetime = 2;
    brief.count = 4;
    brief.play();
    // Called directly, so the 300 s arrive as one step, without the engine's limit on frame time.
    brief.simulate(300);
    EXPECT_TRUE(brief.particles().empty());

    ParticleSystem& lasting = system({0, 0, 0});
    lasting.lifetime = 100;
    lasting.count = 4;
    lasting.velocity = {1, 0};
    lasting.play();
    lasting.simulate(30);
    ASSERT_EQ(lasting.particles().size(), 4u);
    for (const Particle& q : lasting.particles()) {
        // The tolerances leave room for rounding if the wait is added up in small steps; at speed
        // 1, the distance equals the age.
        EXPECT_NEAR(q.age, 30.0f, 0.01f);
        EXPECT_NEAR(q.position.x, 30.0f, 0.05f) << "moved through the whole wait";
    }
}

} // namespace
