/*
 * Adds the advertising components to the registry and, in the same call, hands GameServices the
 * real video provider.
 */
#include "game/ads/registerAds.h"

#include "game/ads/AdsManager.h"
#include "game/ads/AdsManagerVideos.h"
#include "game/ads/MMSender.h"
#include "game/core/GameServices.h"

namespace game {

void registerAds(engine::ComponentRegistry& registry) {
    registry.add<AdsManager>();
    registry.add<MMSender>();
    GameServices::provide(adsManagerVideos());
}

} // namespace game
