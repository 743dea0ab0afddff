// Bad content from outside (a scene file, the build list, the settings): one message that names
// the file, the line where the parser has it, the object path and the field.
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
