// The error of a preference store that cannot keep or load the player's data: its message names
// the folder, file or key and the reason.
#pragma once
#include <stdexcept>

namespace engine {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
