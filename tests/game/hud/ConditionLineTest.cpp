// The condition readout on every shipped gun, on every screen shape the HUD is laid out for: off
// by default; on, its longest lines stand whole on the screen, inside a phone's safe insets, clear
// of every control (and its word) and of every part of the gun; and it says what the gun holds.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/loop/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/services/RecordingServices.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Text.h"
#include "game/hud/ConditionLine.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedGuns.h"

namespace {

// The box starts inside out, so the first pixel taken in with min and max sets all four edges, and
// a box that took in none stays empty.
struct Box {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    bool empty() const { return right <= left; }
    // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x
    // = 70 and one starting at x = 70 are clear of each other.
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// Lets a failed expectation print the box as its left and bottom, then its right and top.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

// A screen drawn by the game's software renderer, kept as its pixels.
class Screen {
public:
    // The members are built in the order they are declared, which matters here: the SDL renderer
    // needs the surface it draws into, and the engine's renderer needs that SDL renderer.
    Screen(int w, int h)
        : w_(w),
          h_(h),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          target_(SDL_CreateSoftwareRenderer(surface_)),
          renderer_(std::make_unique<engine::sdl::SdlRenderer>(target_)) {}
    ~Screen() {
        // Taken down in reverse order. The engine's renderer is dropped by hand because a member
        // would otherwise outlive this body, and so the SDL renderer it was built on.
        renderer_.reset();
        SDL_DestroyRenderer(target_);
        SDL_FreeSurface(surface_);
    }
    // The list is taken by value so that the clear colour can be set without touching the caller's
    // list. The result has one 0xRRGGBB value a pixel, row by row from the bottom of the screen.
    std::vector<Uint32> draw(engine::DrawList list) {
        list.clearRgba = 0xff00ffff;
        renderer_->draw(list, h_);
        // SDL may hold draw commands back until the present, so the surface's pixels are read only
        // after it.
        SDL_RenderPresent(target_);
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        std::vector<Uint32> out(static_cast<std::size_t>(w_ * h_));
        // SDL stores the top row first, while the boxes here count y from the bottom, so the rows
        // are flipped. The pitch is in bytes and may include padding, hence a quarter of it as the
        // row step in 32-bit pixels. The mask drops alpha, so pictures compare by colour alone.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                out[static_cast<std::size_t>(y * w_ + x)] = p[(h_ - 1 - y) * (surface_->pitch / 4) + x] & 0xffffff;
        return out;
    }
    // Where two pictures differ, y from the bottom.
    Box difference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) const {
        Box box;
        // Right and top are one past the last differing pixel: a single pixel at (3, 5) gives 3 to
        // 4 across and 5 to 6 up. Equal pictures give an empty box.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (a[static_cast<std::size_t>(y * w_ + x)] != b[static_cast<std::size_t>(y * w_ + x)]) {
                    box.left = std::min(box.left, static_cast<float>(x));
                    box.right = std::max(box.right, static_cast<float>(x + 1));
                    box.bottom = std::min(box.bottom, static_cast<float>(y));
                    box.top = std::max(box.top, static_cast<float>(y + 1));
                }
        return box;
    }
    // Pixels not of the clear colour inside a box.
    int drawnWithin(const std::vector<Uint32>& picture, const Box& b) const {
        int n = 0;
        // The box is cut to the picture and widened to whole pixels, so a pixel it only partly
        // covers counts too: from 10.4 to 12.2 the columns 10, 11 and 12 are looked at.
        for (int y = std::max(0, static_cast<int>(b.bottom)); y < std::min(h_, static_cast<int>(std::ceil(b.top))); ++y)
            for (int x = std::max(0, static_cast<int>(b.left)); x < std::min(w_, static_cast<int>(std::ceil(b.right))); ++x)
                n += picture[static_cast<std::size_t>(y * w_ + x)] != 0xff00ff;
        return n;
    }

private:
    // Keep this order of declaration, since the constructor's initialisers depend on it.
    int w_, h_;
    SDL_Surface* surface_;
    SDL_Renderer* target_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
};

struct Shape {
    int width, height;
    engine::SafeInsets insets{};
};

// The readout's place is measured, not computed: the same frame is drawn with and without the
// line, and the box of the differing pixels is what each later check is held against.
TEST(ConditionLine, OnEveryScreenShapeItsLongestLinesStandWholeClearOfTheControlsAndTheGun) {
    const Shape shapes[] = {{1280, 720},  {960, 720},   {2400, 1080},
                            {2532, 1170}, {2560, 1080}, {1280, 800},
                            {1024, 768},  {800, 480},   {2532, 1170, {141, 63, 141, 0}}};
    const std::vector<std::string>& guns = testing_support::shippedGuns();
    // The player's layouts: as shipped; with the first-time hints showing (their SKIP beside it);
    // left-handed with the hints.
    struct Layout {
        int leftHanded, hints;
    } layouts[] = {{0, 0}, {0, 1}, {1, 1}};
    for (const Shape& shape : shapes) {
        const int w = shape.width, h = shape.height;
        // One screen serves every layout and gun of a shape, as its size is fixed when it is
        // built.
        Screen screen(w, h);
        for (const Layout& layout : layouts)
        for (std::size_t g = 0; g < guns.size(); ++g) {
            SCOPED_TRACE(guns[g] + " at " + std::to_string(w) + "x" + std::to_string(h) +
                         (layout.leftHanded ? ", left-handed" : "") + (layout.hints ? ", hints showing" : ""));
            // Services and class state start afresh for each case, so no preference or static
            // value carries over from the gun or layout before.
            engine::RecordingServices services;
            testing_support::shippedContent().registry().resetClassState();
            engine::Engine e{services.services()};
            testing_support::startShipped(e);
            e.setScreenSize(w, h);
            e.setSafeInsets(shape.insets);
            // Stored before the scene is loaded, so that its objects find these choices when they
            // start.
            services.prefs.setInt("bullets", 100);
            services.prefs.setInt("condition", 1);
            services.prefs.setInt("left handed", layout.leftHanded);
            services.prefs.setInt("hints", layout.hints);
            e.loadSceneNow(e.buildIndexOf(guns[g]));
            e.frame(1.0f / 60);
            // The widest the lines get: a malfunction's words, and a hammer where the gun has one.
            auto* weapon = e.findWithTag("tr")->getComponent<game::Prebacaj>();
            // Written straight into the weapon's state; the frame after it brings the readout up
            // to date.
            weapon->malfunction.now =
                weapon->canHave(game::MalfunctionKind::Feed) ? game::MalfunctionKind::Feed : game::MalfunctionKind::Dud;
            e.frame(1.0f / 60);
            auto* line = e.findByPath("Canvas/status/condition")->getComponent<engine::Text>();
            ASSERT_TRUE(line->enabled());
            // A search for the last match limited to position 0 finds only a prefix, so this asks
            // that the text begin with the word.
            ASSERT_EQ(line->text().rfind("Chamber ", 0), 0u) << line->text();

            engine::DrawList hud;
            engine::buildDrawList(e, hud, nullptr, w, h);
            const std::vector<Uint32> with = screen.draw(hud);
            // No frame runs between the two drawings, so the line itself is all that can differ.
            line->setEnabled(false);
            engine::DrawList without;
            engine::buildDrawList(e, without, nullptr, w, h);
            const std::vector<Uint32> rest = screen.draw(without);
            const Box text = screen.difference(with, rest);
            line->setEnabled(true);
            // Must stop the test here: an empty box lies inside any margins, overlaps nothing and
            // holds no pixels, so every check below would pass.
            ASSERT_FALSE(text.empty()) << "the readout is not drawn";
            EXPECT_GE(text.left, shape.insets.left) << text;
            EXPECT_GE(text.bottom, shape.insets.bottom) << text;
            EXPECT_LE(text.right, static_cast<float>(w) - shape.insets.right) << text;
            EXPECT_LE(text.top, static_cast<float>(h) - shape.insets.top) << text;

            // Nothing else of the HUD (a word, a symbol, a mark) is drawn where it stands.
            EXPECT_EQ(screen.drawnWithin(rest, text), 0) << "another part of the HUD lies under the readout " << text;
            // Clear of every control's press area.
            std::vector<engine::GameObject*> stack{e.findByPath("Canvas")};
            while (!stack.empty()) {
                engine::GameObject* o = stack.back();
                stack.pop_back();
                // Skipped before its children are pushed, so a hidden panel takes its whole
                // subtree out of the walk.
                if (!o->activeSelf()) continue;
                for (engine::Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
                engine::Widget* control = o->getComponent<engine::Button>();
                if (!control) control = o->getComponent<engine::PointerTrigger>();
                if (!control) continue;
                auto place = control->placeOn(w, h);
                engine::Vector2 half;
                // A control without a place on this screen, or without a press area, cannot be
                // covered.
                if (!place || !control->pressArea(*place, half)) continue;
                // The press area is given as half sizes about the centre: a centre of (100, 50)
                // with halves of (30, 20) spans 70 to 130 across and 30 to 70 up.
                const Box box{place->x - half.x, place->y - half.y, place->x + half.x, place->y + half.y};
                EXPECT_FALSE(text.overlaps(box)) << o->path() << " " << box << " under the readout " << text;
            }
            // Clear of the gun's parts as they are drawn.
            // The gun's own art folder: its trigger's.
            const std::string trigger = e.findWithTag("tr")->getComponent<engine::Renderer>()->artFile();
            // The closing slash is kept, so "guns/a/trigger.png" gives "guns/a/", which does not
            // match a folder "guns/ab/".
            const std::string folder = trigger.substr(0, trigger.rfind('/') + 1);
            engine::DrawList gun = engine::buildDrawList(e);
            // Keeps only the items whose art path begins with that folder, leaving the gun alone
            // on the clear colour.
            std::erase_if(gun.items, [&](const engine::DrawItem& d) { return d.art.rfind(folder, 0) == std::string::npos; });
            const std::vector<Uint32> parts = screen.draw(gun);
            // Guards the next check, which an empty picture would pass: the gun must cover more
            // than a twentieth of the screen, 46080 pixels at 1280x720.
            ASSERT_GT(screen.drawnWithin(parts, {0, 0, static_cast<float>(w), static_cast<float>(h)}), w * h / 20);
            EXPECT_EQ(screen.drawnWithin(parts, text), 0) << "the readout " << text << " lies over the gun";
        }
    }
}

TEST(ConditionLine, ItIsOffInAFreshStoreAndOnItSaysWhatEachGunHolds) {
    // The full text expected after the first frame, by scene name. Every shipped gun needs an
    // entry, because a missing one makes the lookup below throw.
    const std::map<std::string, std::string> shown = {
        {"AK-47", "Chamber loaded\nMagazine 29"},          {"Pistol", "Chamber loaded\nMagazine 6\nHammer cocked"},
        {"AR-15", "Chamber loaded\nMagazine 29"},          {"Shotgun", "Chamber loaded\nTube 5"},
        {"Pump Shotgun", "Chamber loaded\nTube 5"},        {"Revolver", "Chamber loaded\nCylinder 5\nHammer down"},
        {"Striker Pistol", "Chamber loaded\nMagazine 16"}, {"SMG", "Chamber loaded\nMagazine 31"},
        {"Auto Shotgun", "Chamber loaded\nTube 3"},       {"Battle Rifle", "Chamber loaded\nMagazine 19"},
        {"Carbine", "Chamber loaded\nMagazine 29"},
        {"Over-Under", "Chamber upper loaded\nChamber lower loaded"},
        {"Lever Rifle", "Chamber loaded\nTube 6"},
        {"Bolt Rifle", "Chamber loaded\nMagazine 4"},
        {"Commander .45", "Chamber loaded\nMagazine 6\nHammer cocked"}, {"Compact 9mm", "Chamber loaded\nMagazine 14"},
        {"Snub .38", "Chamber loaded\nCylinder 5\nHammer down"},
    };
    for (const std::string& gun : testing_support::shippedGuns()) {
        SCOPED_TRACE(gun);
        for (bool on : {false, true}) {
            engine::RecordingServices services;
            testing_support::shippedContent().registry().resetClassState();
            engine::Engine e{services.services()};
            testing_support::startShipped(e);
            services.prefs.setInt("bullets", 100);
            // When off, the key is left unwritten instead of set to 0, so it is the default that
            // is tested.
            if (on) services.prefs.setInt("condition", 1);
            e.loadSceneNow(e.buildIndexOf(gun));
            e.frame(1.0f / 60);
            auto* line = e.findByPath("Canvas/status/condition")->getComponent<engine::Text>();
            EXPECT_EQ(line->enabled(), on);
            // Off means an empty text as well as a disabled widget.
            EXPECT_EQ(line->text(), on ? shown.at(gun) : "");
        }
    }
}

// The readout is the weapon's state of the frame drawn: after every frame of shots, a reload's
// clips and routines and a malfunction, it says what the weapon says then, not a frame late.
TEST(ConditionLine, ItShowsTheWeaponAsItIsAtTheEndOfEveryFrame) {
    for (const char* gun : {"Pistol", "Revolver", "Pump Shotgun"}) {
        SCOPED_TRACE(gun);
        engine::RecordingServices services;
        testing_support::shippedContent().registry().resetClassState();
        engine::Engine e{services.services()};
        testing_support::startShipped(e);
        services.prefs.setInt("bullets", 100);
        services.prefs.setInt("condition", 1);
        e.loadSceneNow(e.buildIndexOf(gun));
        e.frame(1.0f / 60);
        auto* weapon = e.findWithTag("tr")->getComponent<game::Prebacaj>();
        auto* line = e.findByPath("Canvas/status/condition")->getComponent<engine::Text>();
        std::set<std::string> seen;
        // 400 frames are about 6.7 seconds. The trigger is pressed on frames 5, 45, 85 and so on,
        // ten times in all, with the malfunction forced at 100 and the reload begun at 200. All of
        // it happens before the frame is run, so the readout has to show it in that same frame.
        for (int f = 0; f < 400; ++f) {
            if (f % 40 == 5) weapon->CanFire = true; // the fire button held for a frame
            if (f % 40 == 6) weapon->CanFire = false;
            if (f == 100) weapon->ForceMalfunction(weapon->isRevolver || weapon->isSemiShotgun ? "dud" : "feed");
            if (f == 200) {
                // Only a gun with a tagged magazine reloads this way; the others go by the
                // weapon's flags.
                if (auto* magazine = e.findWithTag("magazin")) magazine->getComponent<game::Reload>()->magazineClick();
                if (weapon->isRevolver) weapon->EjectBarrell();
                if (weapon->isSemiShotgun) weapon->ShotGunReloadFull();
            }
            e.frame(1.0f / 60);
            // The expected text is worked out anew from the weapon after the frame, so a readout
            // updated too early in the frame would differ. The first mismatch ends the test.
            ASSERT_EQ(line->text(), game::ConditionLine::describe(*weapon)) << "frame " << f;
            seen.insert(line->text());
        }
        // Shows that the weapon's state did change along the way; a text that stayed the same for
        // all 400 frames would say nothing about lateness.
        EXPECT_GE(seen.size(), 2u);
    }
}

} // namespace
