// The game set up the one way every entry point starts it (the window, the page, the runner, the
// sound tool, benchmarks, fuzzing and tests): its component types, the build list of a content
// folder, and an engine playing it, with each scene's sounds made as it loads and the keys bound.
#pragma once
#include <filesystem>
#include <vector>

#include "app/OwnGuns.h"
#include "app/runner/ContentRoot.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneLoader.h"
#include "engine/loop/Engine.h"

namespace app {

// The game's component types and the build list of a content folder, read once. The engine's
// entries read their scene files through this registry, so a set-up stays where it was made (it
// is neither copied nor moved) and must outlive every engine that plays it.
class GameSetup {
public:
    // Registers the game's types and reads FOLDER/build.json. Throws engine::ContentError.
    explicit GameSetup(const std::filesystem::path& folder = contentRoot());
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // Types added here (tests add fixtures of their own) are known to scenes loaded afterwards.
    engine::ComponentRegistry& registry() { return registry_; }
    const engine::ComponentRegistry& registry() const { return registry_; }
    // Each scene's name and file as build.json gives them, for tools that read a scene alone.
    const std::vector<engine::BuildListEntry>& files() const { return files_; }
    // The entries an engine loads by build index or name.
    const std::vector<engine::SceneEntry>& buildList() const { return scenes_; }

    // Adds the guns of one's own in FOLDER (the data folder's guns/) after the shipped scenes and
    // to the menu's carousel; what was left out, and why, is ownGuns().leftOut. Call it once,
    // before an engine takes the build list.
    void addOwnGuns(const std::filesystem::path& folder);
    const OwnGuns& ownGuns() const { return own_; }

private:
    std::filesystem::path folder_;
    engine::ComponentRegistry registry_;
    std::vector<engine::BuildListEntry> files_;
    std::vector<engine::SceneEntry> scenes_;
    OwnGuns own_;
};

struct GameStart {
    int scene = 0; // the build index loaded at once; -1 loads none (the caller loads one)
    bool keys = true; // the keyboard's stand-ins for the HUD's controls, bound in the pointer routing
};

// Sets the build list on `engine`; when its services have a sound device, each scene's
// clips are synthesised as the scene loads rather than at their first play; then loads
// start.scene and binds the keys. Throws engine::ContentError when that scene does not load.
void startGame(engine::Engine& engine, const GameSetup& game, const GameStart& start = {});

} // namespace app
