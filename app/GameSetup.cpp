#include "app/GameSetup.h"

#include "app/KeyboardControls.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "game/GameRegistry.h"

namespace app {

GameSetup::GameSetup(const std::filesystem::path& folder) : folder_(folder) {
    game::registerGame(registry_);
    files_ = engine::loadBuildList(folder_ / "build.json");
    scenes_ = engine::makeSceneEntries(files_, registry_);
}

void GameSetup::addOwnGuns(const std::filesystem::path& folder) {
    own_ = findOwnGuns(folder, files_, registry_);
    if (own_.guns.empty() && own_.leftOut.empty()) return;
    const int first = static_cast<int>(scenes_.size());
    for (const engine::BuildListEntry& gun : own_.guns) {
        files_.push_back(gun);
        scenes_.push_back(
            {gun.name, [file = gun.file, reg = &registry_](engine::Scene& scene) { engine::loadSceneFile(file, scene, *reg); }});
    }
    if (scenes_.empty()) return;
    scenes_[0].build = [menu = scenes_[0].build, this, first](engine::Scene& scene) {
        menu(scene);
        addOwnGunsToMenu(scene, own_, first);
    };
}

void startGame(engine::Engine& engine, const GameSetup& game, const GameStart& start) {
    engine.setBuildList(game.buildList());
    // With the scene that survives loads: objects that move there as they wake (the menu's shared
    // dialogs and their sounds) are no longer in the scene that loaded them. Clips already made
    // are only looked up again.
    if (engine::AudioDevice* device = engine.services().audio)
        engine.addSceneLoadedListener([device, &engine](engine::Scene& s) {
            engine::loadSceneClips(s, *device);
            engine::loadSceneClips(engine.persistentScene(), *device);
        });
    if (start.scene >= 0) engine.loadSceneNow(start.scene);
    if (start.keys) KeyboardControls::bindKeys(engine);
}

} // namespace app
