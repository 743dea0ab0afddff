// The dialogs every scene shares, as the layers below the menu's own reach them: the menu's
// loader opens the out-of-bullets alert or the no-internet notice, the ad manager the loading
// panel and the reward box. The ui layer provides them (GameServices::dialogs).
#pragma once
#include <functional>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

// Every call does nothing, or answers false or null, while no shared UI manager lives.
class SharedDialogs {
public:
    virtual ~SharedDialogs() = default;

    // The out-of-bullets alert is open.
    virtual bool bulletAlertShowing() const = 0;
    // Opens the out-of-bullets alert with the settings' reward for a video.
    virtual void openBulletAlert() const = 0;
    // The reward box's notice that the feature needs an internet connection.
    virtual void showNoInternetNotice() const = 0;
    // The reward box with the bullets a video won; its OK runs `onOk`.
    virtual void showVideoReward(int amount, std::function<void()> onOk) const = 0;
    // The panel shown behind an interstitial, and the group it fades in with.
    virtual engine::GameObject* loadingPanel() const = 0;
    virtual engine::CanvasGroup* loadingPanelGroup() const = 0;
};

} // namespace game
