// The comfort page of a gun scene's options, chosen as a player chooses it: the muzzle flash as
// drawn, the gun's kick as it fires and the mixer's two volumes follow each choice from the frame
// it is made, a burst or a sound under way included, and a stored choice holds from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "game/core/PlayerOptions.h"
#include "tests/support/ShippedOptions.h"

namespace {

using testing_support::ShippedOptions;

// The flash's petals as the frame draws them: how many, and their alphas summed.
struct Flash {
    int petals = 0;
    float alpha = 0;
};
Flash flashOf(engine::Engine& e) {
    Flash f;
    for (const engine::DrawItem& d : engine::buildDrawList(e).items)
        if (d.art.find("flash-petal") != std::string::npos) {
            ++f.petals;
            f.alpha += static_cast<float>(d.rgba & 0xff) / 255;
        }
    return f;
}

float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

struct LevelCase {
    int presses; // of the row, from its default
    float share; // of the default's brightness or motion
};
const LevelCase kLevels[] = {{0, 1.0f}, {1, 0.35f}, {2, 0.0f}, {3, 1.0f}}; // full, low, off, full again

TEST(ComfortSettings, TheFlashIsDrawnAtTheChosenBrightnessFromTheFrameItIsChosenItsBurstUnderWayIncluded) {
    for (const char* gun : {"AK-47", "Shotgun"}) {
        // The burst as the game has always drawn it.
        ShippedOptions shipped;
        shipped.start(gun);
        shipped.trigger(true);
        shipped.frames(1); // the shot, its flash drawn at once
        shipped.trigger(false);
        const Flash full = flashOf(*shipped.engine);
        ASSERT_GT(full.petals, 0) << gun;
        for (const LevelCase& c : kLevels) {
            SCOPED_TRACE(std::string(gun) + " after " + std::to_string(c.presses) + " presses");
            ShippedOptions o;
            o.start(gun);
            o.openTab(2);
            o.close();
            o.trigger(true);
            o.frames(1);
            o.trigger(false);
            ASSERT_EQ(flashOf(*o.engine).petals, full.petals);
            o.choose("page 2/Flash", c.presses);
            o.frames(1, 0); // no time passes: only the choice differs
            const Flash now = flashOf(*o.engine);
            if (c.share == 0) {
                EXPECT_EQ(now.petals, 0) << "no flash at all";
            } else {
                EXPECT_EQ(now.petals, full.petals);
                EXPECT_NEAR(now.alpha, full.alpha * c.share, 0.02f * full.alpha + 0.01f * static_cast<float>(full.petals));
            }
            // Stored: the next start draws its first burst so.
            o.start(gun);
            o.trigger(true);
            o.frames(1);
            EXPECT_NEAR(flashOf(*o.engine).alpha, full.alpha * c.share, 0.02f * full.alpha + 0.01f * static_cast<float>(full.petals));
        }
    }
}

TEST(ComfortSettings, ReduceMotionScalesTheGunsKickAsItFiresAndStoresTheChoice) {
    auto kickOf = [](ShippedOptions& o) {
        o.trigger(true);
        o.frames(3); // the kick's deepest point, 0.05 s into the fire clip
        o.trigger(false);
        return o.engine->findByPath("parts/pivot")->transform().localPosition();
    };
    ShippedOptions shipped;
    shipped.start("Pistol");
    const engine::Vector3 full = kickOf(shipped);
    ASSERT_LT(full.x, -0.05f) << "the gun kicks back";
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.presses);
        ShippedOptions o;
        o.start("Pistol");
        o.openTab(2);
        o.choose("page 2/Motion", c.presses);
        o.close();
        const engine::Vector3 kick = kickOf(o);
        EXPECT_NEAR(kick.x, full.x * c.share, 1e-4f);
        EXPECT_NEAR(kick.y, full.y * c.share, 1e-4f);
        o.start("Pistol");
        EXPECT_NEAR(kickOf(o).x, full.x * c.share, 1e-4f) << "after a restart";
    }
}

TEST(ComfortSettings, TheEffectsAndTheInterfaceVolumesEachScaleTheirOwnSoundsInTheMixerFromTheFrameTheyAreChosen) {
    // Every run starts with the effects at 50 %, where one report stays below the limiter's knee,
    // so the mixer's output is the sounds' levels as they are.
    struct Case {
        const char* row;
        int presses; // the effects from 50 %: 25 %, off; the interface from 100 %: 75 %, 50 %, 25 %
        float effects, interface; // shares of the levels at the start
    } cases[] = {{"Effects volume", 1, 0.5f, 1}, {"Effects volume", 2, 0, 1}, {"Interface volume", 2, 1, 0.5f},
                 {"Interface volume", 3, 1, 0.25f}};
    // A report's first 50 ms, the next 50 ms (after the choice, when there is one), and a click
    // of the HUD's interface sound, each mixed with nothing else sounding.
    struct Heard {
        float report, later, click;
    };
    auto listen = [](ShippedOptions& o, const Case* c) {
        Heard h{};
        o.mix(ShippedOptions::kRate); // whatever the start played
        o.trigger(true);
        o.frames(1);
        o.trigger(false);
        h.report = peakOf(o.mix(2400));
        if (c) {
            o.click("Canvas/options");
            o.frames(2); // the panel shown and its pages set up
            o.click("Canvas/menu/back/tab 2");
            o.frames(1); // its rows start
            o.choose(std::string("page 2/") + c->row, c->presses);
            o.frames(1);
        }
        h.later = peakOf(o.mix(2400));
        o.mix(ShippedOptions::kRate);
        o.engine->findByPath("sounds/ui click")->getComponent<engine::AudioSource>()->playOneShot(0.5f);
        h.click = peakOf(o.mix(2400));
        return h;
    };
    auto started = [](ShippedOptions& o) {
        o.services.prefs.setInt(game::PlayerOptions::kEffectsVolume.key, 2);
        o.start("AK-47");
    };
    ShippedOptions shipped(true);
    started(shipped);
    const Heard before = listen(shipped, nullptr);
    ASSERT_GT(before.report, 0.1f);
    ASSERT_LT(before.report, 0.7f);
    ASSERT_GT(before.later, 0.01f);
    ASSERT_GT(before.click, 0.01f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " after " + std::to_string(c.presses) + " presses");
        ShippedOptions o(true);
        started(o);
        const Heard h = listen(o, &c);
        EXPECT_NEAR(h.report, before.report, 1e-6f);
        EXPECT_NEAR(h.later, before.later * c.effects, 1e-5f) << "the report already sounding";
        // (the case of the shot may ring on the bench meanwhile, a thousandth or so)
        EXPECT_NEAR(h.click, before.click * c.interface, 1e-3f);
        // Stored: after a restart the levels hold.
        o.start("AK-47");
        const Heard again = listen(o, nullptr);
        EXPECT_NEAR(again.report, before.report * c.effects, 1e-5f);
        EXPECT_NEAR(again.click, before.click * c.interface, 1e-3f);
    }
}

} // namespace
