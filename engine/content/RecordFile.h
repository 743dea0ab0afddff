// Settings files: one JSON object whose keys are the fields of a record (GameSettings, the gun
// catalogue), read with the same rules and messages as a scene's component fields.
#pragma once
#include <filesystem>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/FieldVisitor.h"

namespace engine {

// Reads the file and applies it through `visit`, which declares the fields. Throws
// ContentError naming the file and the field.
void loadRecordFields(const std::filesystem::path& file, const std::function<void(FieldVisitor&)>& visit);

// Fills `record` from the file; keys the file leaves out keep the record's values. On an error
// (ContentError) a copyable record is left as it was.
template <FieldRecord R>
void loadRecordFile(const std::filesystem::path& file, R& record) {
    if constexpr (std::is_copy_assignable_v<R> && std::is_copy_constructible_v<R>) {
        R staged = record;
        loadRecordFields(file, [&staged](FieldVisitor& v) { staged.fields(v); });
        record = std::move(staged);
    } else {
        loadRecordFields(file, [&record](FieldVisitor& v) { record.fields(v); });
    }
}

} // namespace engine
