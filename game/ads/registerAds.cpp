/*
 * Adds the advertising behaviours to the registry, so scene files can name them.
 */
#include "game/ads/registerAds.h"

#include "game/ads/AdsManager.h"
#include "game/ads/MMSender.h"

namespace game {

void registerAds(engine::ComponentRegistry& registry) {
    registry.add<AdsManager>();
    registry.add<MMSender>();
}

} // namespace game
