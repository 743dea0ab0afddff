/*
 * Splits `Type.field`, finds the field list the registry holds for the type, and leaves the
 * reading or parsing to FieldAccess, passing `class Type` as the owner's name.
 */
#include "app/runner/ClassFields.h"

#include <string>

namespace app {

namespace {

using engine::FieldAccess;

struct Split {
    std::string_view type, field;
};

// Cuts at the first dot: `Reload.isOptions` gives `Reload` and `isOptions`, and `A.b.c` gives `A`
// and `b.c`. The parts are views into the caller's text, so they must not outlive it.
Split split(std::string_view typeAndField) {
    const std::size_t dot = typeAndField.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == typeAndField.size())
        throw FieldAccess::Error("`class " + std::string(typeAndField) +
                                 "` is not class Type.field (a component type, a dot, a class-wide field)");
    return {typeAndField.substr(0, dot), typeAndField.substr(dot + 1)};
}

// Returns a reference into the registry, not a copy; the failure lists the types that would have
// worked.
const FieldAccess::Fields& fieldsOf(const engine::ComponentRegistry& registry, std::string_view type) {
    if (const auto* fields = registry.classFields(type)) return *fields;
    std::string types;
    for (const std::string& t : registry.typesWithClassFields()) types += (types.empty() ? "" : ", ") + t;
    throw FieldAccess::Error("type " + std::string(type) + " has no class-wide fields" +
                             (types.empty() ? std::string(" (no type has)") : " (" + types + " have)"));
}

} // namespace

FieldAccess::Value ClassFields::read(const engine::ComponentRegistry& registry, std::string_view typeAndField) {
    Split s = split(typeAndField);
    return FieldAccess::read(fieldsOf(registry, s.type), "class " + std::string(s.type), s.field);
}

void ClassFields::write(const engine::ComponentRegistry& registry, std::string_view typeAndField, std::string_view text) {
    Split s = split(typeAndField);
    FieldAccess::write(fieldsOf(registry, s.type), "class " + std::string(s.type), s.field, text);
}

} // namespace app
