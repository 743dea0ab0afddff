// The class-wide fields a script's print and set reach with `class Type.field`: the statics a
// component type declares in classFields (Prebacaj.posCount, Reload.isOptions), which live for
// the whole run and belong to no object.
#pragma once
#include <string_view>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldAccess.h"

namespace app {

class ClassFields {
public:
    // Both throw engine::FieldAccess::Error naming the type and the field when the type has no
    // class-wide fields or no such one, or the text is no value of the field.
    static engine::FieldAccess::Value read(const engine::ComponentRegistry& registry, std::string_view typeAndField);
    static void write(const engine::ComponentRegistry& registry, std::string_view typeAndField, std::string_view text);
};

} // namespace app
