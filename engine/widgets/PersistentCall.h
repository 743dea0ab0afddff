// A listener written in the scene file: a method called by name on the behaviours of the
// object at `target` (an object path).
#pragma once
#include <string>
#include <vector>

#include "engine/content/FieldVisitor.h"

namespace engine {

struct PersistentCall {
    std::string target;
    std::string method;
    void fields(FieldVisitor& v) {
        v.field("target", target);
        v.field("method", method);
    }
};

// Runs each call; a missing target or method is logged with the widget's path.
void invokePersistentCalls(const std::vector<PersistentCall>& calls, std::string_view widgetPath);

} // namespace engine
