// The shared UI manager's dialogs in the shape the menu's loader and the ad manager ask for them
// (SharedDialogs); registerUi provides them to GameServices.
#pragma once
#include "game/core/SharedDialogs.h"

namespace game {

// Forwards to the live SharedUIManager's dialogs; while none lives, does nothing.
const SharedDialogs& sharedUIDialogs();

} // namespace game
