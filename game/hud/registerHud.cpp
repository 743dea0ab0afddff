#include "game/hud/registerHud.h"

#include "game/hud/FirstTimeHints.h"
#include "game/hud/MenuScript.h"
#include "game/hud/SetUpButton.h"

namespace game {

void registerHud(engine::ComponentRegistry& registry) {
    registry.add<SetUpButton>();
    registry.add<MenuScript>();
    registry.add<FirstTimeHints>();
}

} // namespace game
