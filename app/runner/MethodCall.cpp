/*
 * Calls a behaviour's method by name for a script. callMethod binds the name first, because the
 * bound method's type decides whether an argument is needed and how its text is read; argumentOf
 * does that conversion. Each mismatch is thrown as a FieldAccess::Error before the call is made.
 */
#include "app/runner/MethodCall.h"

#include <charconv>
#include <cmath>

#include "engine/content/FieldAccess.h"
#include "engine/core/MethodVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodBinding.h"

namespace app {

namespace {

using engine::ArgumentType;
using engine::FieldAccess;

// `what` opens the error message and names the method and its object.
engine::MethodArgument argumentOf(ArgumentType type, const std::string& text, const std::string& what) {
    auto notA = [&](const char* kind) { return FieldAccess::Error(what + " takes " + kind + ", not `" + text + "`"); };
    switch (type) {
    case ArgumentType::None: break;
    case ArgumentType::Boolean:
        if (text == "true") return true;
        if (text == "false") return false;
        throw notA("true or false");
    case ArgumentType::Integer: {
        int v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars skips no blanks and takes no plus sign, and the end check refuses leftovers,
        // so `12` passes while ` 12`, `+12` and `12x` do not. An overflow is reported through ec.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) throw notA("a whole number");
        return v;
    }
    case ArgumentType::Number: {
        float v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars also reads `inf` and `nan`, which the last test turns away.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) throw notA("a number");
        return v;
    }
    case ArgumentType::Text: return text;
    }
    return {};
}

} // namespace

void callMethod(engine::GameObject& object, std::string_view method, const std::optional<std::string>& argument) {
    const std::string what = "method " + std::string(method) + " of " + object.path();
    const std::vector<engine::BoundMethod> bound = engine::bindMethod(object, method, false);
    if (bound.empty())
        throw FieldAccess::Error("object " + object.path() + " has no method " + std::string(method) + " (its behaviours have " +
                                 engine::methodNamesOf(object) + ")");
    // When several methods are bound under the name, only the first is called, and its type rules
    // the argument.
    const engine::BoundMethod& m = bound.front();
    engine::MethodArgument value;
    if (m.type == ArgumentType::None) {
        if (argument) throw FieldAccess::Error(what + " takes no argument, but the call gives `" + *argument + "`");
    } else {
        if (!argument)
            throw FieldAccess::Error(what + " takes " + std::string(engine::argumentTypeName(m.type)) +
                                     "; give it after the method's name");
        value = argumentOf(m.type, *argument, what);
    }
    // A false result means the method was found but did not run; it is raised as an error so the
    // script does not carry on as if it had.
    if (!engine::callBoundMethod(object, m, value, true))
        throw FieldAccess::Error(what + " was not called: its behaviour is disabled or its object inactive");
}

} // namespace app
