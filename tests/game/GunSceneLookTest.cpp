// What a player sees of a shipped gun scene, rendered at 1280x720 on the software renderer: the
// gun fills much of the frame, a shot lights up the muzzle, and the ejected case flies above the
// bench and comes to rest on it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/weapon/Prebacaj.h"
#include "tests/support/RenderedGun.h"
#include "tests/support/ShippedGuns.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct ShippedGun : testing_support::RenderedGun {
    using RenderedGun::RenderedGun;
    static float luminance(Uint32 p) {
        return 0.2126f * static_cast<float>((p >> 16) & 0xff) + 0.7152f * static_cast<float>((p >> 8) & 0xff) +
               0.0722f * static_cast<float>(p & 0xff);
    }
    // Mean luminance of a square around a point given with its origin bottom-left.
    float meanLuminance(float cx, float cy, int half) const {
        double sum = 0;
        int n = 0;
        int x0 = std::max(0, static_cast<int>(cx) - half), x1 = std::min(kW, static_cast<int>(cx) + half);
        int y0 = std::max(0, kH - static_cast<int>(cy) - half), y1 = std::min(kH, kH - static_cast<int>(cy) + half);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) sum += luminance(pixel(x, y));
        return n ? static_cast<float>(sum / n) : 0;
    }
    // The bench top's height on screen (origin bottom-left).
    float floorTop() {
        engine::GameObject& floor = find("floor");
        auto* r = floor.getComponent<engine::Renderer>();
        engine::Vector3 p = floor.transform().position();
        return onScreen({p.x, p.y + r->size.y / 2, p.z}).y;
    }
    // As a press on the trigger does: the pull, then the trigger held.
    void pullTrigger() {
        auto* weapon = engine.findWithTag("tr")->getComponent<game::Prebacaj>();
        weapon->FireClick();
        weapon->CanFire = true;
    }
    void releaseTrigger() { engine.findWithTag("tr")->getComponent<game::Prebacaj>()->CanFire = false; }
};


TEST(GunSceneLook, EachGunCoversAGoodPartOfTheFrame) {
    for (const std::string& name : testing_support::shippedGuns()) {
        SCOPED_TRACE(name);
        ShippedGun g(name.c_str());
        // Without the scenery and the HUD, whatever is not the clear colour is the gun.
        for (const char* hidden : {"backdrop", "floor", "Canvas"}) g.find(hidden).setActive(false);
        engine::DrawList list = g.render();
        Uint32 clear = list.clearRgba >> 8;
        int covered = 0, left = kW, right = -1, top = kH, bottom = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (g.pixel(x, y) != clear) {
                    ++covered;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        EXPECT_GT(covered, kW * kH / 12) << "pixels of the gun";
        EXPECT_GT(right - left, kW / 2) << "the gun's width on screen";
        EXPECT_GT(bottom - top, kH / 4) << "the gun's height on screen";
        // Nothing of the gun is cut off by the frame's edges.
        EXPECT_GT(left, 0);
        EXPECT_LT(right, kW - 1);
    }
}

TEST(GunSceneLook, TheFrameOfAShotIsBrighterAtTheMuzzleThanTheFrameBefore) {
    for (const std::string& name : testing_support::shippedGuns()) {
        SCOPED_TRACE(name);
        ShippedGun g(name.c_str());
        engine::Vector3 muzzle = g.onScreen(g.find("flash").transform().position());
        ASSERT_GT(muzzle.x, 0);
        ASSERT_LT(muzzle.x, kW);
        g.render();
        float before = g.meanLuminance(muzzle.x, muzzle.y, 24);
        auto* flash = g.find("flash").getComponent<engine::ParticleSystem>();
        g.pullTrigger();
        for (int i = 0; i < 10 && !flash->isPlaying(); ++i) g.frames(1);
        ASSERT_TRUE(flash->isPlaying()) << "the gun did not fire";
        g.render();
        float during = g.meanLuminance(muzzle.x, muzzle.y, 24);
        EXPECT_GT(during, before + 40) << "before " << before << ", during " << during;
        g.releaseTrigger();
    }
}

TEST(GunSceneLook, AnEjectedCaseFliesAboveTheBenchAndComesToRestOnIt) {
    // The guns that throw a case out as they fire (the shotguns do it when pumped).
    for (const char* name : {"AK-47", "Pistol", "AR-15", "Striker Pistol", "SMG"}) {
        SCOPED_TRACE(name);
        ShippedGun g(name);
        auto* shells = g.find("shells").getComponent<engine::ParticleSystem>();
        const std::string art = g.find("shells").getComponent<engine::Renderer>()->artFile();
        g.pullTrigger();
        for (int i = 0; i < 10 && shells->particles().empty(); ++i) g.frames(1);
        g.releaseTrigger();
        ASSERT_FALSE(shells->particles().empty()) << "no case was thrown out";
        const float floor = g.floorTop();
        // The thrown case's item, told from the round in the chamber (the same picture) by where it is.
        auto caseItem = [&](const engine::DrawList& list) -> const engine::DrawItem* {
            engine::Vector2 at = shells->particles().front().position;
            engine::Vector3 want = g.onScreen({at.x, at.y, g.find("shells").transform().position().z});
            for (const auto& d : list.items)
                if (d.art == art && std::fabs(d.x - want.x) < 1 && std::fabs(d.y - want.y) < 1) return &d;
            return nullptr;
        };
        bool flew = false;
        for (int f = 0; f < 240; ++f) {
            engine::DrawList list = engine::buildDrawList(g.engine);
            const engine::DrawItem* d = caseItem(list);
            ASSERT_NE(d, nullptr) << "frame " << f;
            // The case's centre never goes below half its thickness over the bench top.
            EXPECT_GE(d->y, floor + d->height / 2 - 1) << "frame " << f;
            if (d->y > floor + 3 * d->height) flew = true;
            g.frames(1);
        }
        EXPECT_TRUE(flew) << "the case never rose clear of the bench";
        ASSERT_TRUE(shells->particles().front().resting);
        engine::DrawList list = g.render();
        const engine::DrawItem* d = caseItem(list);
        ASSERT_NE(d, nullptr);
        // Lying on its side on the bench top, in view, and drawn in brass.
        EXPECT_NEAR(std::fmod(std::fabs(d->angle), 180.0f), 0.0f, 0.01f);
        EXPECT_NEAR(d->y - d->height / 2, floor, 1.5f);
        ASSERT_GT(d->x, 0);
        ASSERT_LT(d->x, kW);
        Uint32 p = g.pixel(static_cast<int>(d->x), kH - static_cast<int>(d->y));
        int r = (p >> 16) & 0xff, gr = (p >> 8) & 0xff, b = p & 0xff;
        EXPECT_GT(r, 120) << std::hex << p;
        EXPECT_GT(r, b + 50) << std::hex << p;
        EXPECT_GT(gr, b) << std::hex << p;
    }
}

} // namespace
