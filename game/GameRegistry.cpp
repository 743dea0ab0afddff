/*
 * Fills a component registry by running the engine's registration and then each game layer's, and
 * resets class-wide state through a registry of its own.
 */
#include "game/GameRegistry.h"

#include "game/ads/registerAds.h"
#include "game/core/registerCore.h"
#include "game/device/registerDevice.h"
#include "game/hud/registerHud.h"
#include "game/ui/registerUi.h"
#include "game/weapon/registerWeapon.h"

namespace game {

void registerGame(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    registerWeapon(registry);
    registerHud(registry);
    registerCore(registry);
    registerUi(registry);
    registerAds(registry);
    registerDevice(registry);
}

void resetClassState() {
    // Built on the first call and kept, so later calls only run the reset.
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        registerGame(r);
        return r;
    }();
    registry.resetClassState();
}

} // namespace game
