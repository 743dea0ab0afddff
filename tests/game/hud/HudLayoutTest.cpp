// The HUD of every shipped gun scene, laid out on a 16:9 and a 4:3 screen of 720 px: each
// control is big enough for a finger, in view, clear of every part of the gun, and shows what
// it does by a symbol and a word.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/runner/ContentRoot.h"
#include "app/runner/Runner.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/loop/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingServices.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Text.h"
#include "game/GameRegistry.h"
#include "game/weapon/Prebacaj.h"

namespace {

struct Box {
    float left, bottom, right, top;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

// The gun's parts alone, drawn as the game draws them over a key colour: a pixel that is not the
// key is the gun's.
struct GunPixels {
    static constexpr Uint32 kKey = 0xff00ff;
    int width;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);

    GunPixels(int w, engine::DrawList list, const std::string& artFolder) : width(w) {
        std::erase_if(list.items,
                      [&](const engine::DrawItem& d) { return d.art.find("/art/" + artFolder + "/") == std::string::npos; });
        list.clearRgba = (kKey << 8) | 0xff;
        engine::sdl::SdlRenderer renderer{target};
        renderer.draw(list, 720);
        SDL_RenderPresent(target);
    }
    ~GunPixels() {
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    bool gunAt(int x, int yFromBottom) const {
        const Uint32 p = static_cast<const Uint32*>(surface->pixels)[(719 - yFromBottom) * (surface->pitch / 4) + x] & 0xffffff;
        const int dr = 0xff - static_cast<int>((p >> 16) & 0xff), dg = static_cast<int>((p >> 8) & 0xff),
                  db = 0xff - static_cast<int>(p & 0xff);
        return dr + dg + db > 60; // past the faintest edge blending
    }
    // The gun's pixels inside the box, clipped to the screen.
    int within(const Box& b) const {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(b.bottom)); y < std::min(720, static_cast<int>(std::ceil(b.top))); ++y)
            for (int x = std::max(0, static_cast<int>(b.left)); x < std::min(width, static_cast<int>(std::ceil(b.right))); ++x)
                n += gunAt(x, y);
        return n;
    }
    int total() const { return within({0, 0, static_cast<float>(width), 720}); }
};

struct Gun {
    const char* scene;
    const char* artFolder; // its parts' art, content/art/FOLDER/
};

TEST(HudLayout, EveryControlIsFingerSizedInViewClearOfTheGunAndShowsASymbolAndAWord) {
    const Gun guns[] = {{"AK-47", "ak47"},
                        {"Pistol", "pistol"},
                        {"AR-15", "ar15"},
                        {"Shotgun", "shotgun"},
                        {"Pump Shotgun", "pump"},
                        {"Revolver", "revolver"},
                        {"Striker Pistol", "striker"},
                        {"SMG", "smg"}};
    const int widths[] = {1280, 960};
    constexpr float kFinger = 64; // about 9 mm on a 6-inch phone at 720 p
    for (const Gun& gun : guns) {
        for (int w : widths) {
            SCOPED_TRACE(std::string(gun.scene) + " at " + std::to_string(w) + "x720");
            engine::RecordingServices services;
            engine::ComponentRegistry registry;
            game::registerGame(registry);
            game::Prebacaj::resetClassState();
            engine::Engine e{services.services()};
            e.setBuildList(app::contentBuildList(app::contentRoot(), registry));
            e.setScreenSize(w, 720);
            services.prefs.setInt("bullets", 100);
            e.loadSceneNow(e.buildIndexOf(gun.scene));
            e.frame(1.0f / 60);

            const GunPixels gunPixels(w, engine::buildDrawList(e), gun.artFolder);
            ASSERT_GT(gunPixels.total(), w * 720 / 20) << "the gun's parts are not drawn";

            int controls = 0;
            std::vector<engine::GameObject*> stack{e.findByPath("Canvas")};
            while (!stack.empty()) {
                engine::GameObject* o = stack.back();
                stack.pop_back();
                if (!o->activeSelf()) continue; // the closed menu
                for (engine::Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
                engine::Widget* control = o->getComponent<engine::Button>();
                if (!control) control = o->getComponent<engine::PointerTrigger>();
                if (!control) continue;
                ++controls;
                SCOPED_TRACE(o->path());
                auto place = control->placeOn(w, 720);
                ASSERT_TRUE(place);
                engine::Vector2 half;
                ASSERT_TRUE(control->pressArea(*place, half));
                const Box box{place->x - half.x, place->y - half.y, place->x + half.x, place->y + half.y};
                EXPECT_GE(2 * half.x, kFinger);
                EXPECT_GE(2 * half.y, kFinger);
                EXPECT_GE(box.left, 0) << box;
                EXPECT_GE(box.bottom, 0) << box;
                EXPECT_LE(box.right, static_cast<float>(w)) << box;
                EXPECT_LE(box.top, 720.0f) << box;
                EXPECT_EQ(gunPixels.within(box), 0) << "the control " << box << " lies over the gun";
                EXPECT_EQ(o->getComponent<engine::Renderer>()->art.rfind("hud/", 0), 0u) << "no symbol";
                engine::GameObject* label = o->findChild("label");
                ASSERT_NE(label, nullptr) << "no word";
                EXPECT_FALSE(label->getComponent<engine::Text>()->text().empty());
            }
            // Fire, reload, back and options everywhere; rate of fire, zoom or rack where the gun has them.
            EXPECT_GE(controls, 4);
        }
    }
}

} // namespace
