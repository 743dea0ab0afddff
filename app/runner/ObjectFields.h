// The fields a script's print and set reach on an object: "Type.field" (or "Type.record.field")
// names a field of the object's first component whose type name is Type; "Transform.position",
// "localPosition", "localRotation", "rotation", "localScale", "eulerAngles" and
// "localEulerAngles" name the object's pose; "Type.enabled" is any component's enabled flag (a
// renderer shown, a collider that can be hit, a behaviour that runs).
#pragma once
#include <string_view>

#include "engine/content/FieldAccess.h"

namespace engine {
class GameObject;
}

namespace app {

class ObjectFields {
public:
    // Both throw engine::FieldAccess::Error naming the object, the type and the field when the
    // object has no such component or field, or the text is no value of the field.
    static engine::FieldAccess::Value read(engine::GameObject& object, std::string_view typeAndField);
    static void write(engine::GameObject& object, std::string_view typeAndField, std::string_view text);
};

} // namespace app
