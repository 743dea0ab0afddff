// The ad manager as the menu and the bullet dialogs reach it: whether a rewarded video is ready,
// the interstitial behind the loading panel, and a rewarded video whose bullets come through the
// reward box. The ads layer provides it (GameServices::videoAds).
#pragma once

namespace engine {
class SceneHost;
}

namespace game {

class VideoAds {
public:
    virtual ~VideoAds() = default;

    // A rewarded video is ready.
    virtual bool rewardedReady(engine::SceneHost& host) const = 0;
    // An interstitial behind the loading panel when one is ready and an ad manager lives.
    virtual void showInterstitial(engine::SceneHost& host) const = 0;
    // A rewarded video from the live ad manager; nothing without one.
    virtual void requestRewarded() const = 0;
};

} // namespace game
