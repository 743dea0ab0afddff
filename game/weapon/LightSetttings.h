// The switch settings of a weapon light (LightsOnOff): whether its button slides, and where to.
#pragma once
#include "game/weapon/ButtonFeedback.h"

namespace game {

// Of the button feedback's steps the switch reads only translate, EndPosT and startPosT (taken
// at start from the button's local position): the button slides between startPosT (off) and
// EndPosT (on) instead of changing its picture. The others are kept for the scene data.
struct LightSetttings : ButtonFeedback {};

} // namespace game
