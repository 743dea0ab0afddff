/*
 * Maps argument types to phrases with their article, such as "an int"; a value matching no case
 * yields "nothing".
 */
#include "engine/core/MethodVisitor.h"

namespace engine {

std::string_view argumentTypeName(ArgumentType type) {
    switch (type) {
    case ArgumentType::None: return "nothing";
    case ArgumentType::Boolean: return "a bool";
    case ArgumentType::Integer: return "an int";
    case ArgumentType::Number: return "a float";
    case ArgumentType::Text: return "a string";
    }
    return "nothing";
}

} // namespace engine
