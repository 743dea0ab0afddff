// The game's settings asset: advertising ids and the bullet economy (reward amounts, the
// timed-reward interval in hours, the free bullets of a first start). Read-only at run time.
#pragma once
#include <string>

#include "engine/core/FieldVisitor.h"

namespace game {

class GameSettings {
public:
    // Every id empty, every amount 0.
    GameSettings() = default;
    // The integers come in this order, which is not the order of the fields.
    GameSettings(std::string adMobRewardId, std::string adMobBannerId, std::string adMobInterstitialId, std::string gameIdOrbiAds,
                 std::string gameIdOrbiAdsiOS, int rewardVideoAmountr, int freeBulletsAtStartz, int maxBulletsToAllowRewardz,
                 int rewardTimeAmountz, int rewardTimeIntervalz);

    const std::string& adMobRewardID() const { return _adMobRewardID; }
    const std::string& adMobBannerID() const { return _adMobBannerID; }
    const std::string& adMobInterstitialID() const { return _adMobInterstitialID; }
    const std::string& gameIdOrbiAds() const { return _gameIdOrbiAds; }
    const std::string& gameIdOrbiAdsiOS() const { return _gameIdOrbiAdsiOS; }
    int rewardVideoAmount() const { return _rewardVideoAmount; }
    int rewardTimeAmount() const { return _rewardTimeAmount; }
    int rewardTimeInterval() const { return _rewardTimeInterval; }
    int freeBulletsAtStart() const { return _freeBulletsAtStart; }
    int maxBulletsToAllowReward() const { return _maxBulletsToAllowReward; }
    // The build's own: the app's identifier in the store (the rate link) and the address of the
    // privacy policy page. Not among the ten fields the constructor and CopyFrom name order for.
    const std::string& packageIdentifier() const { return _packageIdentifier; }
    const std::string& privacyPolicyUrl() const { return _privacyPolicyUrl; }

    void CopyFrom(const GameSettings& other);

    // The settings file's keys are the field names, underscore included.
    void fields(engine::FieldVisitor& v);

private:
    std::string _adMobRewardID;
    std::string _adMobBannerID;
    std::string _adMobInterstitialID;
    std::string _gameIdOrbiAds;
    std::string _gameIdOrbiAdsiOS;
    int _rewardVideoAmount = 0;
    int _rewardTimeAmount = 0;
    int _rewardTimeInterval = 0;
    int _freeBulletsAtStart = 0;
    int _maxBulletsToAllowReward = 0;
    std::string _packageIdentifier;
    std::string _privacyPolicyUrl;
};

} // namespace game
