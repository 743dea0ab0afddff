// One call made through the bridge to the device runtime, as the recording bridges keep it.
#pragma once
#include "engine/services/Services.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct BridgeCall {
    enum class Kind { FindClass, GetStaticObject, CallObject, Call };

    Kind kind = Kind::Call;
    // The class or object called on; 0 for findClass.
    std::int64_t objectRef = 0;
    // The method name; the class name for findClass, the field name for getStaticObject.
    std::string method;
    std::vector<BridgeValue> args;
    // The reference handed back; 0 for call.
    std::int64_t result = 0;

    bool operator==(const BridgeCall&) const = default;
};

} // namespace engine
