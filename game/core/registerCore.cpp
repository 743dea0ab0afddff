#include "game/core/registerCore.h"

#include "game/core/GameManager.h"

namespace game {

void registerCore(engine::ComponentRegistry& registry) { registry.add<GameManager>(); }

} // namespace game
