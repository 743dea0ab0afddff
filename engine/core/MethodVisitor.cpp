#include "engine/core/MethodVisitor.h"

namespace engine {

std::string_view argumentTypeName(ArgumentType type) {
    switch (type) {
    case ArgumentType::none: return "nothing";
    case ArgumentType::boolean: return "a bool";
    case ArgumentType::integer: return "an int";
    case ArgumentType::number: return "a float";
    case ArgumentType::text: return "a string";
    }
    return "nothing";
}

} // namespace engine
