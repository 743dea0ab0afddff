// One editor field of a component, named by a dotted path ("value", "pistol.withHammer",
// "clips.0.name"), read as text and written from text through the component's `fields` visitor.
// The runner's print/set and tests use it; the texts are the ones a script writes.
//
// Texts: booleans `true`/`false`; integers in decimal; floats in plain decimal, the shortest
// that reads back as the same float (0.1, 2, 0.00001); strings as they are; vectors and
// quaternions as their numbers separated by blanks ("1 2 3", "0 0 0.7071068 0.7071068"); a
// colour as written ("#ff000080"); a reference to an object or component as its object's path, or `null` when unset or destroyed.
// Writes also take commas between the numbers ("1,2,3"), a quaternion also as one number
// (degrees about z), and a reference as an object path or `null`. A write outside the range a
// field declares, or a colour text that names none, is refused as the scene loader refuses it.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Component;
class FieldVisitor;

class FieldAccess {
public:
    // How a value's text is to be compared: numbers numerically, the rest as text.
    enum class Kind { Bool, Int, Float, Text, Vector, Reference };

    struct Value {
        Kind kind = Kind::Text;
        std::string text;
    };

    // A path that names no field of the component, a list index out of range, a path that ends
    // on a record or a list, or a text that is no value of the field's type. The message names
    // the component type, its object's path and the field.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws Error.
    static Value read(Component& component, std::string_view path);
    // Writes the field as the loader would (no setter runs, no listener is called). Reference
    // paths are looked up in the running engine's scenes. Throws Error and leaves the field as
    // it was.
    static void write(Component& component, std::string_view path, std::string_view text);

    // The same over any declaration of fields (a record, or values standing for a transform's);
    // `where` is how messages name its owner ("Transform on Canvas/status").
    using Fields = std::function<void(FieldVisitor&)>;
    static Value read(const Fields& fields, std::string_view where, std::string_view path);
    static void write(const Fields& fields, std::string_view where, std::string_view path, std::string_view text);

    // The plain decimal text of a float, as read() gives it.
    static std::string formatFloat(float value);
};

} // namespace engine
