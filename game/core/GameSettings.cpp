/*
 * Fills and copies the settings record, and lists its fields for the visitor through which the
 * settings file is loaded.
 */
#include "game/core/GameSettings.h"

#include <utility>

namespace game {

// All five amounts are int, so swapped arguments compile silently: ending in 50, 30, 100, 20, 24
// means video reward 50, free bullets 30, maximum 100, timed reward 20 and interval 24. The
// package identifier and privacy address are not parameters and stay empty.
GameSettings::GameSettings(std::string adMobRewardId, std::string adMobBannerId, std::string adMobInterstitialId,
                           std::string gameIdOrbiAds, std::string gameIdOrbiAdsiOS, int rewardVideoAmountr,
                           int freeBulletsAtStartz, int maxBulletsToAllowRewardz, int rewardTimeAmountz, int rewardTimeIntervalz)
    : _adMobRewardID(std::move(adMobRewardId)),
      _adMobBannerID(std::move(adMobBannerId)),
      _adMobInterstitialID(std::move(adMobInterstitialId)),
      _gameIdOrbiAds(std::move(gameIdOrbiAds)),
      _gameIdOrbiAdsiOS(std::move(gameIdOrbiAdsiOS)),
      _rewardVideoAmount(rewardVideoAmountr),
      _rewardTimeAmount(rewardTimeAmountz),
      _rewardTimeInterval(rewardTimeIntervalz),
      _freeBulletsAtStart(freeBulletsAtStartz),
      _maxBulletsToAllowReward(maxBulletsToAllowRewardz) {}

void GameSettings::CopyFrom(const GameSettings& other) {
    // Assigns the whole object, so the two fields the constructor leaves empty are copied as well.
    if (this != &other) *this = other;
}

void GameSettings::fields(engine::FieldVisitor& v) {
    // Unknown keys are rejected on loading, so renaming a key here makes existing settings files
    // fail.
    v.field("_adMobRewardID", _adMobRewardID);
    v.field("_adMobBannerID", _adMobBannerID);
    v.field("_adMobInterstitialID", _adMobInterstitialID);
    v.field("_gameIdOrbiAds", _gameIdOrbiAds);
    v.field("_gameIdOrbiAdsiOS", _gameIdOrbiAdsiOS);
    v.field("_rewardVideoAmount", _rewardVideoAmount);
    v.field("_rewardTimeAmount", _rewardTimeAmount);
    v.field("_rewardTimeInterval", _rewardTimeInterval);
    v.field("_freeBulletsAtStart", _freeBulletsAtStart);
    v.field("_maxBulletsToAllowReward", _maxBulletsToAllowReward);
    v.field("_packageIdentifier", _packageIdentifier);
    v.field("_privacyPolicyUrl", _privacyPolicyUrl);
}

} // namespace game
