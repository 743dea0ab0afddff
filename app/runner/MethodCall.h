// What a script's `call TARGET METHOD [ARG]` does: calls a method of the object's behaviours
// by name through their method tables, as a control's listener or a clip's event does, with the
// argument read as the method's type (true/false, a whole number, a number, a text).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace app {

// Throws engine::FieldAccess::Error naming the object and the method when no active and
// enabled behaviour of the object has the method, or the argument is missing, extra or no value
// of the method's type.
void callMethod(engine::GameObject& object, std::string_view method, const std::optional<std::string>& argument);

} // namespace app
