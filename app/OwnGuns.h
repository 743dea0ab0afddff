// Guns of one's own: the gun files in the data folder's guns/ whose scenes (written beside them
// by content/tools/make_gun_scenes.py --gun FILE --out DATA/guns/scenes) load join the build list
// and the menu's carousel after the shipped guns; each that does not is left out with one line.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneLoader.h"

namespace app {

struct OwnGuns {
    std::vector<engine::BuildListEntry> guns; // each gun's name and its scene, in the order of the files' "order"
    std::vector<std::string> leftOut; // "NAME.json: why", one a file left out
};

// Reads FOLDER/*.json (FOLDER is the data folder's guns/): each gun file needs a "name" that no
// shipped scene and no earlier gun has, and its scene FOLDER/scenes/NAME.json must load with the
// game's registry (its art lies in FOLDER/art, the scene's content folder). A folder that is not
// there holds no guns.
OwnGuns findOwnGuns(const std::filesystem::path& folder, const std::vector<engine::BuildListEntry>& shipped,
                    const engine::ComponentRegistry& registry);

// Puts the own guns into the menu scene as it is built, before it wakes: a carousel entry each
// after the shipped ones (a plate with its name, launching its build index) and, under the
// title, the lines of the guns left out.
void addOwnGunsToMenu(engine::Scene& menu, const OwnGuns& own, int firstBuildIndex);

} // namespace app
