// A listener written in the scene file: a method of a behaviour of the object at `target` (an
// object path), bound by name through the behaviours' method tables when the scene loads. A
// method that takes an argument gets the call's argument field of its type.
#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodVisitor.h"

namespace engine {

struct PersistentCall {
    Ref<GameObject> target;
    std::string method;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    std::vector<BoundMethod> bound{}; // set at load; at most one

    void fields(FieldVisitor& v) {
        v.field("target", target);
        MethodField m{method, &target, false, true, bound};
        v.methodField("method", m);
        v.field("boolArgument", boolArgument);
        v.field("intArgument", intArgument);
        v.field("floatArgument", floatArgument);
        v.field("stringArgument", stringArgument);
    }
    // The argument field of the method's type.
    MethodArgument argument(ArgumentType type) const;
};

// Runs each call; a call whose target is gone or has no such method is logged with the
// widget's path. Calls made in code rather than loaded are bound at their first run.
void invokePersistentCalls(std::vector<PersistentCall>& calls, const Component& widget);

} // namespace engine
