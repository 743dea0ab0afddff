/*
 * Runs one settings file through the caller's field declarations: the file is parsed, `visit`
 * reads the fields, and finish() follows once they are declared.
 */
#include "engine/content/RecordFile.h"

#include <nlohmann/json.hpp>

#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFile.h"

namespace engine {

void loadRecordFields(const std::filesystem::path& file, const std::function<void(FieldVisitor&)>& visit) {
    JsonFile json = readJsonFile(file);
    JsonFieldReader reader(json.root, {json.shownName, {}, {}});
    visit(reader);
    reader.finish();
}

} // namespace engine
