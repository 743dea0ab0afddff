#include "app/GameSetup.h"

#include "app/runner/KeyboardControls.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "game/GameRegistry.h"

namespace app {

GameSetup::GameSetup(const std::filesystem::path& folder) : folder_(folder) {
    game::registerGame(registry_);
    files_ = engine::loadBuildList(folder_ / "build.json");
    scenes_ = engine::makeSceneEntries(files_, registry_);
}

void startGame(engine::Engine& engine, const GameSetup& game, const GameStart& start) {
    engine.setBuildList(game.buildList());
    if (engine::AudioDevice* device = engine.services().audio)
        engine.addSceneLoadedListener([device](engine::Scene& s) { engine::loadSceneClips(s, *device); });
    if (start.scene >= 0) engine.loadSceneNow(start.scene);
    if (start.keys) KeyboardControls::bindKeys(engine);
}

} // namespace app
