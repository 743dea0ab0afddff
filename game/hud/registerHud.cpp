/*
 * Adds the HUD and options behaviours to the registry the caller passes in, unconditionally and in
 * one go.
 */
#include "game/hud/registerHud.h"

#include "game/hud/ComfortSettings.h"
#include "game/hud/ConditionLine.h"
#include "game/hud/FieldStrip.h"
#include "game/hud/FirstTimeHints.h"
#include "game/hud/HintOptions.h"
#include "game/hud/HudLayoutOptions.h"
#include "game/hud/KeyBindingsPanel.h"
#include "game/hud/MenuScript.h"
#include "game/hud/OptionChoice.h"
#include "game/hud/OptionsPages.h"
#include "game/hud/SetUpButton.h"

namespace game {

// The type is the template argument, so a new behaviour needs its header included above as well as
// a line here.
void registerHud(engine::ComponentRegistry& registry) {
    registry.add<SetUpButton>();
    registry.add<MenuScript>();
    registry.add<ConditionLine>();
    registry.add<OptionChoice>();
    registry.add<ComfortSettings>();
    registry.add<HudLayoutOptions>();
    registry.add<OptionsPages>();
    registry.add<FirstTimeHints>();
    registry.add<HintOptions>();
    registry.add<KeyBindingsPanel>();
    registry.add<FieldStrip>();
}

} // namespace game
