// A content file read as JSON for the loaders: the name it goes by in messages, syntax errors
// with line and column, and keys given twice in one object rejected instead of silently
// dropped.
#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentPath.h"

namespace engine {

struct JsonFile {
    // Relative to the content folder's parent ("content/scenes/menu.json") when the file lies
    // in a folder named content, otherwise the path as given.
    std::string shownName;
    nlohmann::json root;
};

// Throws ContentError when the file cannot be read or is not well-formed JSON.
JsonFile readJsonFile(const std::filesystem::path& file);

// A short rendering of a value for "expected ..., got ..." messages.
std::string describeJson(const nlohmann::json& value);

} // namespace engine
