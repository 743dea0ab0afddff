// How the moving parts of the shipped guns travel, as a player sees them: magazines along their
// wells and clear of the grip, short pistol strokes, a hammer drawn as it is, the revolver's
// cylinder swung out on its crane clear of the guard, and the rates of automatic fire.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Text.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "game/weapon/Repertir.h"
#include "tests/support/RenderedGun.h"
#include "tests/support/ShippedGame.h"

namespace {

using testing_support::Played;
using testing_support::RenderedGun;

int overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] && b[i];
    return n;
}

int count(const std::vector<bool>& a) { return static_cast<int>(std::count(a.begin(), a.end(), true)); }

TEST(GunPartMotions, EachMagazineLeavesAndEntersAlongItsWellAndEndsClearOfTheGrip) {
    for (const char* name : {"AK-47", "Pistol", "AR-15", "Striker Pistol", "SMG"}) {
        SCOPED_TRACE(name);
        RenderedGun g(name);
        engine::GameObject& mag = *g.engine.findWithTag("magazin");
        const engine::Vector3 seat = mag.transform().position();
        const float turn = mag.transform().rotation().eulerAngles().z * static_cast<float>(M_PI) / 180;
        // The well's axis: the magazine's own up.
        const float ax = -std::sin(turn), ay = std::cos(turn);
        auto offAxis = [&](const engine::Vector3& p) { return std::fabs((p.x - seat.x) * ay - (p.y - seat.y) * ax); };
        const std::vector<bool> grip = g.coverage(g.artOf(g.find("grip")));
        ASSERT_GT(count(grip), 2000) << "the grip is drawn";

        auto& reload = *mag.getComponent<game::Reload>();
        reload.Otvori();
        for (int f = 0; f < 40; ++f) {
            g.frames(1);
            EXPECT_LT(offAxis(mag.transform().position()), 0.05f) << "out, frame " << f;
        }
        const engine::Vector3 out = mag.transform().position();
        const float along = -((out.x - seat.x) * ax + (out.y - seat.y) * ay);
        EXPECT_GT(along, 1.5f) << "down and out of the well";
        const std::vector<bool> dropped = g.coverage(g.artOf(mag));
        ASSERT_GT(count(dropped), 200) << "some of it stays in view";
        EXPECT_LE(overlap(grip, dropped), 20) << "pixels of the dropped magazine over the grip";

        reload.startRoutine(reload.Zatvori());
        for (int f = 0; f < 40; ++f) {
            g.frames(1);
            EXPECT_LT(offAxis(mag.transform().position()), 0.05f) << "in, frame " << f;
        }
        EXPECT_LT(std::hypot(mag.transform().position().x - seat.x, mag.transform().position().y - seat.y), 1e-3f);
    }
}

// The full stroke of a pistol's slide, as a share of the slide's drawn length: run back by the last
// shot and held there, and drawn back by hand.
TEST(GunPartMotions, APistolsSlideTravelsTenToEighteenPercentOfItsLength) {
    for (const char* name : {"Pistol", "Striker Pistol"}) {
        SCOPED_TRACE(name);
        RenderedGun g(name);
        engine::GameObject& slide = *g.engine.findWithTag("slide");
        const std::vector<bool> drawn = g.coverage(g.artOf(slide));
        int left = RenderedGun::kW, right = -1;
        for (int y = 0; y < RenderedGun::kH; ++y)
            for (int x = 0; x < RenderedGun::kW; ++x)
                if (drawn[static_cast<std::size_t>(y * RenderedGun::kW + x)])
                    left = std::min(left, x), right = std::max(right, x);
        const float pixelsPerUnit = g.onScreen({1, 0, 0}).x - g.onScreen({0, 0, 0}).x;
        const float length = static_cast<float>(right - left) / pixelsPerUnit;
        ASSERT_GT(length, 3.0f);

        const float rest = slide.transform().localPosition().x;
        auto& weapon = *g.engine.findWithTag("tr")->getComponent<game::Prebacaj>();
        weapon.countt = 1;
        weapon.FireClick();
        g.frames(30);
        ASSERT_TRUE(weapon.pistol.uZadnjiPolozaj) << "held back after the last round";
        const float recoil = rest - slide.transform().localPosition().x;
        EXPECT_GE(recoil / length, 0.10f) << recoil << " of " << length;
        EXPECT_LE(recoil / length, 0.18f) << recoil << " of " << length;
        auto& handle = *slide.getComponent<game::Repertir>();
        EXPECT_NEAR(handle.moveMinAndMaxLimit.y - handle.moveMinAndMaxLimit.x, recoil, 1e-4f)
            << "the hand's stroke is the recoil's";
    }
}

// A script that prints the hammer's angle and whether the weapon holds it cocked after every frame
// of each step, and the rounds left.
std::string watched(const std::vector<std::string>& steps, int framesEach) {
    std::string s;
    for (const std::string& step : steps) {
        s += step + "\n";
        for (int f = 0; f < framesEach; ++f)
            s += "frames 1\nprint tag:hammer Transform.eulerAngles\nprint tag:tr Prebacaj.nategnut\n";
    }
    return s;
}

// A rifle's or the SMG's bolt is one part: drawn back by hand it travels as far as it recoils.
TEST(GunPartMotions, ARiflesOrTheSmgsBoltTravelsAsFarByHandAsInRecoil) {
    for (const char* name : {"AK-47", "AR-15", "SMG"}) {
        SCOPED_TRACE(name);
        RenderedGun g(name);
        auto& weapon = *g.engine.findWithTag("tr")->getComponent<game::Prebacaj>();
        auto& handle = *g.engine.findWithTag("slide")->getComponent<game::Repertir>();
        EXPECT_NEAR(handle.moveMinAndMaxLimit.y - handle.moveMinAndMaxLimit.x, weapon.recoilValue, 1e-4f);
    }
}

TEST(GunPartMotions, ThePistolsHammerIsDrawnAsItIsInEveryFrame) {
    for (int fps : {60, 144}) {
        SCOPED_TRACE(fps);
        const std::string script =
            "pref int bullets 100\nfps " + std::to_string(fps) + "\nload Pistol\nseconds 0.5\n" +
            watched({"tap tag:tr",
                     // The chamber emptied by hand, then a pull: the hammer falls and stays down.
                     "tap tag:magazin\nseconds 0.6\npress tag:slide\ndrag -2.5w 0 25\ndrag 2.5w 0 25\nrelease", "tap tag:tr",
                     "tap tag:magazin\nseconds 0.6",
                     // A short pull does not reach the notch: the hammer falls back.
                     "press tag:slide\ndrag -0.3w 0 6\nrelease", "tap tag:tr",
                     // The full stroke cocks it and chambers a round, and it fires.
                     "press tag:slide\ndrag -2.5w 0 25\ndrag 2.5w 0 25\nrelease", "tap tag:tr"},
                    40);
        Played p = testing_support::playShipped(script, "hammer.script");
        ASSERT_EQ(p.code, 0) << p.err;
        std::istringstream lines(p.out);
        std::string angles, cocked;
        float previous = -1;
        int frames = 0, steady = 0, down = 0;
        while (std::getline(lines, angles) && std::getline(lines, cocked)) {
            float x = 0, y = 0, z = 0;
            ASSERT_EQ(std::sscanf(angles.c_str(), "%f %f %f", &x, &y, &z), 3) << angles;
            if (z > 180) z -= 360;
            ++frames;
            // A hammer at rest is drawn as the weapon holds it: at its cocked angle or down.
            if (std::fabs(z - previous) < 1e-3f) {
                ++steady;
                const bool drawnCocked = z > 30 - 0.01f;
                EXPECT_TRUE(drawnCocked || std::fabs(z) < 0.01f) << "frame " << frames << " at " << z;
                EXPECT_EQ(drawnCocked, cocked == "true") << "frame " << frames << " at " << z;
                down += !drawnCocked;
            }
            previous = z;
        }
        EXPECT_EQ(frames, 8 * 40);
        EXPECT_GT(steady, frames / 2);
        EXPECT_GT(down, 40) << "the hammer was down for a while";
        // The first shot, the emptied chamber's pull only clicking, then the pull on the hammer that
        // is down and the shot after the full stroke: a chambered round fires whether the hammer is
        // cocked or down (a hammer that is down has nothing to fall and stays drawn down).
        EXPECT_EQ(p.sounds("sounds/fire"), 3u);
    }
}

// The revolver's reload as drawn, frame by frame: the cylinder never over the trigger guard or the
// trigger, five cases thrown out, and the count no more than the rounds shown in the cylinder,
// full once the last is in.
TEST(GunPartMotions, TheRevolversCylinderSwingsOutClearOfTheGuardAndCountsEachRoundAsItGoesIn) {
    RenderedGun g("Revolver");
    auto& weapon = *g.engine.findWithTag("tr")->getComponent<game::Prebacaj>();
    for (int shot = 0; shot < 2; ++shot) {
        weapon.FireClick();
        g.frames(30);
    }
    ASSERT_EQ(weapon.countt, 3);
    engine::GameObject& cylinder = g.find("lrc1_bure");
    std::vector<bool> guard = g.coverage(g.artOf(g.find("trigger guard")));
    const std::vector<bool> trigger = g.coverage(g.artOf(*g.engine.findWithTag("tr")));
    ASSERT_GT(count(guard), 2000);
    ASSERT_GT(count(trigger), 300);
    for (std::size_t i = 0; i < guard.size(); ++i) guard[i] = guard[i] || trigger[i];
    engine::GameObject* thrown = g.engine.activeScene().findByPath("parts/pivot/lrc1_bure/cases");
    ASSERT_NE(thrown, nullptr) << "the cylinder has no cases to throw out";
    auto& cases = *thrown->getComponent<engine::ParticleSystem>();
    auto markersShown = [&] {
        int n = 0;
        for (const auto& marker : weapon.revolver.revolverBullets)
            n += marker.get()->getComponent<engine::SpriteRenderer>()->enabled();
        return n;
    };
    auto* text = g.engine.activeScene().findByPath("Canvas/status/Text")->getComponent<engine::Text>();

    weapon.EjectBarrell();
    const engine::Vector3 home = cylinder.transform().position();
    engine::Vector3 looked = home;
    float farthest = 0;
    int casesOut = 0, fullAt = -1, lastMarkerAt = -1;
    for (int f = 0; f < 126; ++f) {
        g.frames(1);
        const engine::Vector3 at = cylinder.transform().position();
        // Drawn again wherever it has moved a little since it was last looked at.
        if (std::hypot(at.x - looked.x, at.y - looked.y) > 0.2f) {
            EXPECT_LE(overlap(guard, g.coverage(g.artOf(cylinder))), 20) << "frame " << f;
            looked = at;
        }
        farthest = std::max(farthest, std::hypot(at.x - home.x, at.y - home.y));
        casesOut = std::max(casesOut, static_cast<int>(cases.particles().size()));
        // The count never runs ahead of the rounds seen in the cylinder, nor lags behind them.
        EXPECT_EQ(weapon.countt, markersShown()) << "frame " << f;
        EXPECT_EQ(text->text(), std::to_string(weapon.countt)) << "frame " << f;
        if (markersShown() == 5 && lastMarkerAt < 0) lastMarkerAt = f;
        if (weapon.countt == 5 && fullAt < 0) fullAt = f;
    }
    EXPECT_GT(farthest, 2.0f) << "it swung well out of the frame";
    EXPECT_EQ(casesOut, 5);
    EXPECT_EQ(fullAt, lastMarkerAt);
    EXPECT_GE(fullAt, 0);
    EXPECT_EQ(weapon.countt, 5);
    EXPECT_LT(std::hypot(cylinder.transform().position().x - home.x, cylinder.transform().position().y - home.y), 1e-3f);
}

// Rounds a minute of a burst held on AUTO, from the frames the reports start in.
TEST(GunPartMotions, AutomaticFireComesAtTheRealGunsRates) {
    struct Case {
        const char* gun;
        int fps;
        double low, high;
    } cases[] = {{"AK-47", 60, 570, 630}, {"AK-47", 144, 570, 630}, {"SMG", 60, 570, 630}, {"SMG", 120, 570, 630}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " at " + std::to_string(c.fps));
        Played p = testing_support::playShipped(std::string("pref int bullets 100\nfps ") + std::to_string(c.fps) + "\nload \"" +
                                                    c.gun + "\"\nseconds 0.5\npress tag:tr\nseconds 2\nrelease\n",
                                                "burst.script");
        ASSERT_EQ(p.code, 0) << p.err;
        std::vector<std::uint64_t> at;
        for (auto* e : p.trace.all("sound"))
            if (std::get<std::string>(*e->find("path")) == "sounds/fire") at.push_back(e->frame);
        ASSERT_GE(at.size(), 10u);
        const double seconds = static_cast<double>(at.back() - at.front()) / c.fps;
        const double perMinute = 60.0 * static_cast<double>(at.size() - 1) / seconds;
        EXPECT_GE(perMinute, c.low);
        EXPECT_LE(perMinute, c.high);
    }
}

} // namespace
