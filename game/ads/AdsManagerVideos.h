// The ad manager's videos in the shape the menu and the bullet dialogs ask for them (VideoAds);
// registerAds provides them to GameServices.
#pragma once
#include "game/core/VideoAds.h"

namespace game {

// Forwards to AdsManager's class calls, which reach the live instance where they need one.
const VideoAds& adsManagerVideos();

} // namespace game
