#include "game/weapon/registerWeapon.h"

namespace game {

void registerWeapon(engine::ComponentRegistry& /*registry*/) {}

} // namespace game
