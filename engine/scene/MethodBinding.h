// Content methods bound to an object's behaviours by name: what a widget's persistent call or
// an animation event holds once its scene has loaded, and how it is called when it fires.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MethodVisitor.h"

namespace engine {

class GameObject;

// Binds `name` on the object's behaviours: the first that has it, or every one with `every`.
std::vector<BoundMethod> bindMethod(const GameObject& object, std::string_view name, bool every);
// The names of the methods of the object's behaviours, for messages ("none" when it has none).
std::string methodNamesOf(const GameObject& object);
// Calls a bound method of the object; false when the component is no longer there, is not
// active and enabled while `onlyActive`, or the argument is not of the method's type.
bool callBoundMethod(const GameObject& object, const BoundMethod& m, const MethodArgument& argument, bool onlyActive);

} // namespace engine
