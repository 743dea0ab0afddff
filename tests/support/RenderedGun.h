// A shipped gun scene on the engine, drawn at 1280x720 by the software renderer into a surface the
// tests read back: what a player sees of it, frame by frame.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingServices.h"
#include "game/weapon/Prebacaj.h"
#include "tests/support/ShippedContent.h"

namespace testing_support {

struct RenderedGun {
    static constexpr int kW = 1280, kH = 720;
    engine::RecordingServices services;
    engine::Engine engine{services.services()};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    engine::sdl::SdlRenderer renderer{target};

    explicit RenderedGun(const char* name) {
        startShipped(engine);
        engine.setScreenSize(kW, kH);
        services.prefs.setInt("bullets", 100);
        shippedContent().registry().resetClassState();
        engine.loadSceneNow(engine.buildIndexOf(name));
        frames(30); // past the wait a gun keeps between shots
    }
    ~RenderedGun() {
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    RenderedGun(const RenderedGun&) = delete;
    RenderedGun& operator=(const RenderedGun&) = delete;

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    engine::GameObject& find(const char* name) { return *engine.activeScene().findByName(name); }
    engine::DrawList render() {
        engine::DrawList list = engine::buildDrawList(engine);
        renderer.draw(list, kH);
        return list;
    }
    // From the top-left, as SDL counts pixels.
    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff;
    }
    // Which pixels the items that `keep` picks cover, drawn alone over a clear colour no art uses.
    std::vector<bool> coverage(const std::function<bool(const engine::DrawItem&)>& keep) {
        engine::DrawList list = engine::buildDrawList(engine);
        std::erase_if(list.items, [&](const engine::DrawItem& d) { return !keep(d); });
        list.clearRgba = 0xff00ffff;
        renderer.draw(list, kH);
        std::vector<bool> covered(static_cast<std::size_t>(kW * kH));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Uint32 p = pixel(x, y);
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                // Half-covered edge pixels count as clear.
                covered[static_cast<std::size_t>(y * kW + x)] = !(r > 160 && b > 160 && g < 96);
            }
        return covered;
    }
    // The items drawn with the art of an object's renderer.
    std::function<bool(const engine::DrawItem&)> artOf(engine::GameObject& o) {
        const std::string art = o.getComponent<engine::Renderer>()->artFile();
        return [art](const engine::DrawItem& d) { return d.kind == engine::DrawItem::Kind::Art && d.art == art; };
    }
    engine::Vector3 onScreen(const engine::Vector3& world) { return engine.mainCamera()->worldToScreenPoint(world); }
};

} // namespace testing_support
