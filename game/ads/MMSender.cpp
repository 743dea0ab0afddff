/*
 * Passes an interstitial request, made directly or by method name, to AdsManager with this
 * component's host.
 */
#include "game/ads/MMSender.h"

#include "game/ads/AdsManager.h"

namespace game {

void MMSender::ShowInterstitial() { AdsManager::ShowInterstitial(host()); }

void MMSender::methods(engine::MethodVisitor& v) {
    v.method("ShowInterstitial", [this] { ShowInterstitial(); });
}

} // namespace game
