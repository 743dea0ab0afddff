// Every part a player touches, on every shipped gun scene, answers a finger put down where the
// part is drawn: the part's pixels are what changes when the frame (1280x720, software) is drawn
// without its picture, and a touch at their middle and near both their ends works the part.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/runner/Runner.h"
#include "engine/anim/Animator.h"
#include "engine/backend/sdl/SdlArtMasks.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/loop/Engine.h"
#include "tests/support/ShippedContent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingServices.h"
#include "game/GameRegistry.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/launcherRep.h"

namespace {

constexpr int kW = 1280, kH = 720;

engine::Services withArt(engine::RecordingServices& r) {
    engine::Services s = r.services();
    s.art = &engine::sdl::SdlArtMasks::shared();
    return s;
}

// A pixel of the frame, from the top-left as SDL counts.
struct Pixel {
    int x, y;
};

struct Gun {
    engine::RecordingServices recording;
    engine::Engine engine{withArt(recording)};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    engine::sdl::SdlRenderer renderer{target};

    Gun() {
        testing_support::startShipped(engine);
        engine.setScreenSize(kW, kH);
    }
    ~Gun() {
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    void load(const std::string& name) {
        recording.prefs.setInt("bullets", 100);
        game::resetClassState();
        engine.loadSceneNow(engine.buildIndexOf(name));
        frames(30); // past the wait a gun keeps between shots
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    engine::GameObject& find(const std::string& path) {
        engine::GameObject* o = engine.findByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    std::vector<Uint32> frame() {
        renderer.draw(engine::buildDrawList(engine), kH);
        std::vector<Uint32> out(static_cast<std::size_t>(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                out[static_cast<std::size_t>(y) * kW + x] =
                    static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        return out;
    }
    // The part's picture: the renderer on its object, or those of its children where it has none.
    std::vector<engine::Renderer*> pictures(engine::GameObject& o) {
        if (auto* r = o.getComponent<engine::Renderer>()) return {r};
        std::vector<engine::Renderer*> out;
        for (engine::Transform* child : o.transform().children())
            for (engine::Renderer* r : pictures(child->gameObject())) out.push_back(r);
        return out;
    }
    // The pixels the part's picture draws as the frame shows it: those that change without it,
    // away from the rim where its anti-aliased edge blends into what is under it (two pixels in
    // from the outline, with gaps of a pixel or two, between a part's ribs, closed first).
    std::vector<Pixel> drawnPixels(const std::string& path) {
        const std::vector<Uint32> with = frame();
        std::vector<engine::Renderer*> shown = pictures(find(path));
        for (engine::Renderer* r : shown) r->setEnabled(false);
        const std::vector<Uint32> without = frame();
        for (engine::Renderer* r : shown) r->setEnabled(true);
        std::vector<char> differs(with.size()), closed(with.size());
        for (std::size_t i = 0; i < with.size(); ++i) {
            int d = 0;
            for (int shift : {0, 8, 16})
                d += std::abs(static_cast<int>((with[i] >> shift) & 0xff) - static_cast<int>((without[i] >> shift) & 0xff));
            differs[i] = d > 24;
        }
        const auto window = [](const std::vector<char>& in, int x, int y, int r, bool all) {
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const bool on = x + dx >= 0 && y + dy >= 0 && x + dx < kW && y + dy < kH &&
                                    in[static_cast<std::size_t>(y + dy) * kW + static_cast<std::size_t>(x + dx)];
                    if (on != all) return !all;
                }
            return all;
        };
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) closed[static_cast<std::size_t>(y) * kW + x] = window(differs, x, y, 1, false);
        std::vector<Pixel> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (differs[static_cast<std::size_t>(y) * kW + x] && window(closed, x, y, 3, true)) out.push_back({x, y});
        return out;
    }
    // A finger put down on the pixel and, for a drag, moved `dx` pixels in ten steps.
    void touch(Pixel p, float dx, int holdFrames, const std::function<void()>& eachFrame) {
        engine::Input& input = engine.input();
        input.queueTouchBegin(1, {static_cast<float>(p.x) + 0.5f, static_cast<float>(kH - p.y) - 0.5f});
        engine.frame(1.0f / 60);
        eachFrame();
        for (int i = 0; i < 10 && dx != 0; ++i) {
            input.queueTouchMove(1, {dx / 10, 0});
            engine.frame(1.0f / 60);
            eachFrame();
        }
        for (int i = 1; i < holdFrames; ++i) {
            engine.frame(1.0f / 60);
            eachFrame();
        }
        input.queueTouchEnd(1);
        for (int i = 0; i < 60; ++i) {
            engine.frame(1.0f / 60);
            eachFrame();
        }
    }
    // A tap where a press reaches the part, as a finger aimed at it would land.
    void tapPart(const std::string& path) {
        engine::Vector3 at;
        ASSERT_TRUE(engine::Physics2D::pressPoint(engine, find(path), at)) << path;
        const engine::Vector3 s = engine.mainCamera()->worldToScreenPoint(at);
        touch({static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y)}, 0, 1, [] {});
    }
};

std::string pose(const engine::GameObject& o) {
    const engine::Transform& t = o.transform();
    const engine::Vector3 p = t.localPosition(), s = t.localScale(), r = t.localRotation().eulerAngles();
    char text[160];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.2f %.3f %.3f", p.x, p.y, p.z, r.z, s.x, s.y);
    return text;
}

// What the part does when it works, as something that reads differently afterwards.
using Watch = std::function<std::string(Gun&)>;
Watch moves(std::string path) {
    return [path](Gun& g) { return pose(g.find(path)); };
}
Watch shows(std::string path) {
    return [path](Gun& g) { return std::string(g.find(path).activeSelf() ? "shown" : "hidden"); };
}
// A shot takes a round off the count, or (a pump gun) leaves its case in the chamber.
Watch fires() {
    return [](Gun& g) {
        const game::Prebacaj& weapon = *g.engine.findWithTag("tr")->getComponent<game::Prebacaj>();
        return std::to_string(weapon.countt) + (weapon.isFired ? " fired" : "");
    };
}
game::launcherRep& launcher(Gun& g) { return *g.find("parts/pivot/granade lancher/handle").getComponent<game::launcherRep>(); }
Watch launcherFired() {
    return [](Gun& g) { return std::string(launcher(g).isFired ? "fired" : "not fired"); };
}
Watch launcherLoaded() {
    return [](Gun& g) { return std::string(launcher(g).isLoaded ? "loaded" : "empty"); };
}

enum class Gesture { Tap, Hold, DragBack, DragForward };

struct Case {
    const char* gun;
    const char* part; // whose drawn pixels are touched
    Gesture gesture;
    Watch reacts;
    std::function<void(Gun&)> setUp = {};
    const char* still = nullptr; // a part the touch must leave where it is
};

void offerGrenade(Gun& g) {
    // The launcher stands open, its grenade offered below the breech, as after a drag.
    g.find("parts/pivot/granade lancher/handle")
        .transform()
        .setLocalPosition({game::launcherRep::horizontalLimitDefault,
                           g.find("parts/pivot/granade lancher/handle").transform().localPosition().y, 0});
    engine::Transform& barrel = g.find("parts/pivot/granade lancher/dodatak").transform();
    barrel.setLocalPosition({game::launcherRep::dodatakhorizontalLimitDefault, barrel.localPosition().y, 0});
    g.find("launcher grenade").getComponent<engine::Animator>()->play("show");
    g.frames(30);
}

std::vector<Case> cases() {
    const char* trigger = "trigger";
    const char* slide = "slide";
    const char* magazine = "magazine";
    const char* release = "parts/pivot/mag button";
    return {
        {"AK-47", trigger, Gesture::Hold, fires()},
        {"AK-47", slide, Gesture::DragBack, moves(slide)},
        {"AK-47", magazine, Gesture::Tap, moves(magazine)},
        {"AK-47", release, Gesture::Tap, moves(magazine)},
        {"AK-47", "selector", Gesture::Tap, moves("selector")},
        {"AK-47", "parts/pivot/folding stock", Gesture::Tap, moves("parts/pivot/folding stock")},
        {"AK-47", "parts/pivot/granade lancher/dodatak", Gesture::DragForward, moves("parts/pivot/granade lancher/dodatak")},
        {"AK-47", "parts/pivot/granade lancher", Gesture::Tap, launcherFired(), [](Gun& g) { launcher(g).isLoaded = true; }},
        {"AK-47", "launcher grenade/round", Gesture::Tap, launcherLoaded(), offerGrenade},
        {"Pistol", trigger, Gesture::Hold, fires()},
        {"Pistol", slide, Gesture::DragBack, moves(slide)},
        {"Pistol", magazine, Gesture::Tap, moves(magazine)},
        {"Pistol", release, Gesture::Tap, moves(magazine)},
        {"AR-15", trigger, Gesture::Hold, fires()},
        {"AR-15", slide, Gesture::DragBack, moves(slide)},
        {"AR-15", magazine, Gesture::Tap, moves(magazine)},
        {"AR-15", release, Gesture::Tap, moves(magazine)},
        {"AR-15", "selector", Gesture::Tap, moves("selector")},
        {"AR-15", "stock", Gesture::Tap, moves("stock")},
        {"AR-15", "door cover", Gesture::Tap, moves("door cover")},
        {"AR-15", "light", Gesture::Tap, shows("beam")},
        {"Shotgun", trigger, Gesture::Hold, fires()},
        {"Shotgun", slide, Gesture::DragBack, moves(slide)},
        {"Shotgun", "stock", Gesture::Tap, moves("stock/swing")},
        {"Pump Shotgun", trigger, Gesture::Hold, fires()},
        {"Pump Shotgun", slide, Gesture::DragBack, moves(slide)},
        {"Pump Shotgun", "light", Gesture::Tap, shows("beam")},
        {"Revolver", trigger, Gesture::Hold, fires()},
        {"Revolver", slide, Gesture::Tap, moves(slide)}, // the hammer
        {"Striker Pistol", trigger, Gesture::Hold, fires()},
        {"Striker Pistol", slide, Gesture::DragBack, moves(slide)},
        {"Striker Pistol", release, Gesture::Tap, moves(magazine)},
        // Seated, the magazine is all inside the grip; dropped, it is tapped back in.
        {"Striker Pistol", magazine, Gesture::Tap, moves(magazine), [release](Gun& g) { g.tapPart(release); }},
        {"SMG", trigger, Gesture::Hold, fires()},
        {"SMG", slide, Gesture::DragBack, moves(slide)},
        {"SMG", magazine, Gesture::Tap, moves(magazine)},
        {"SMG", release, Gesture::Tap, moves(magazine)},
        {"SMG", "selector", Gesture::Tap, moves("selector")},
        {"SMG", "stock", Gesture::Tap, moves("stock")},
        // Slid in, the stock lies along the receiver under the selector.
        {"SMG", "selector", Gesture::Tap, moves("selector"), [](Gun& g) { g.tapPart("stock"), g.frames(60); }, "stock"},
        // The double: its top lever opens the barrels; the tang safety and the barrel selector beside it.
        {"Over-Under", trigger, Gesture::Hold, fires()},
        {"Over-Under", "parts/pivot/top lever", Gesture::Tap, moves("parts/pivot/barrels"), {}, "barrel selector"},
        {"Over-Under", "selector", Gesture::Tap, moves("selector"), {}, "barrel selector"},
        {"Over-Under", "barrel selector", Gesture::Tap, moves("barrel selector"), {}, "selector"},
    };
}

// The middle of the pixels (the one nearest their mean) and the two farthest apart along their
// longer side.
std::vector<Pixel> probes(const std::vector<Pixel>& pixels) {
    double mx = 0, my = 0;
    int x0 = kW, x1 = 0, y0 = kH, y1 = 0;
    for (const Pixel& p : pixels) {
        mx += p.x, my += p.y;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    mx /= static_cast<double>(pixels.size()), my /= static_cast<double>(pixels.size());
    const bool wide = x1 - x0 >= y1 - y0;
    auto along = [wide](const Pixel& p) { return wide ? p.x : p.y; };
    auto nearest = [&](const Pixel& a, const Pixel& b) {
        return std::hypot(a.x - mx, a.y - my) < std::hypot(b.x - mx, b.y - my);
    };
    const auto ends =
        std::minmax_element(pixels.begin(), pixels.end(), [&](const Pixel& a, const Pixel& b) { return along(a) < along(b); });
    return {*std::min_element(pixels.begin(), pixels.end(), nearest), *ends.first, *ends.second};
}

TEST(GunPartsTouch, EachPartAnswersATouchAtTheMiddleAndBothEndsOfWhereItIsDrawn) {
    Gun g;
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.gun) + ", " + c.part);
        g.load(c.gun);
        if (c.setUp) c.setUp(g);
        const std::vector<Pixel> pixels = g.drawnPixels(c.part);
        ASSERT_GT(pixels.size(), 20u) << "the part shows no more than a rim on screen";
        for (const Pixel& p : probes(pixels)) {
            SCOPED_TRACE("at " + std::to_string(p.x) + " " + std::to_string(p.y) + " from the top-left");
            g.load(c.gun);
            if (c.setUp) c.setUp(g);
            const std::string before = c.reacts(g), stillBefore = c.still ? pose(g.find(c.still)) : std::string();
            bool reacted = false, stirred = false;
            const auto look = [&] {
                reacted = reacted || c.reacts(g) != before;
                stirred = stirred || (c.still && pose(g.find(c.still)) != stillBefore);
            };
            switch (c.gesture) {
            case Gesture::Tap: g.touch(p, 0, 1, look); break;
            case Gesture::Hold: g.touch(p, 0, 3, look); break;
            case Gesture::DragBack: g.touch(p, -80, 1, look); break;
            // A pixel a step: the launcher's barrel runs ahead of the finger, but not before the
            // first step has found it under the finger.
            case Gesture::DragForward: g.touch(p, 10, 1, look); break;
            }
            EXPECT_TRUE(reacted) << "the part did not work: still " << before;
            if (c.still) {
                EXPECT_FALSE(stirred) << c.still << " moved as well";
            }
        }
    }
}

} // namespace
