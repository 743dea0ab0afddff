// Scene files (JSON) into scenes, and the build list of content/build.json. Loading is all or
// nothing: any error throws ContentError and leaves the target scene without the file's objects.
//
// A scene file:
//   { "objects": [ { "name": "Main Camera", "tag": "MainCamera", "active": true,
//                    "position": [0, 0, -10], "rotation": 30, "scale": [1, 1, 1],
//                    "components": [ { "type": "Camera", "orthographicSize": 5 } ],
//                    "children": [ ... ] } ] }
// Vectors are arrays of 2 or 3 numbers, rotations degrees about z or [x, y, z, w]; a field that
// refers to an object or a component holds the object's path ("Canvas/status/Text"); an enum
// field holds one of its texts ("kind": "metal"). A method named by a widget's call
// ({ "target": "rig", "method": "SetCount", "intArgument": 5 }) or an animation event must be in
// the method table of a behaviour of that object, or the file does not load.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/loop/Engine.h"

namespace engine {

class Scene;

struct BuildListEntry {
    std::string name; // the scene's name, as the game sees it
    std::filesystem::path file; // absolute, or relative to the build list's folder
};

// Reads content/build.json: { "scenes": [ { "name": "Menu", "file": "scenes/menu.json" } ] }.
// Every file is given relative to the build list's folder, lies inside it and exists. Throws
// ContentError.
std::vector<BuildListEntry> loadBuildList(const std::filesystem::path& buildJson);

// Builds the file's objects into `scene` (not yet live). Throws ContentError.
void loadSceneFile(const std::filesystem::path& file, Scene& scene, const ComponentRegistry& registry);

// The engine's build list: each entry loads its file when the scene is loaded. The registry
// must outlive the engine.
std::vector<SceneEntry> makeSceneEntries(const std::vector<BuildListEntry>& list, const ComponentRegistry& registry);

} // namespace engine
