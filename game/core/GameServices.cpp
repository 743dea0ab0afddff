#include "game/core/GameServices.h"

#include "engine/loop/Engine.h"

namespace game {

engine::PreferenceStore& GameServices::prefs() { return engine::Engine::current().prefs(); }

engine::AppServices& GameServices::app() { return *engine::Engine::current().services().app; }

} // namespace game
