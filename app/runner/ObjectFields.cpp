/*
 * Reads and writes `Type.field` on an object by three routes. `Transform` goes through Pose, a
 * copy of the transform's values, because a pose is changed by setters; `enabled` goes through a
 * local bool and setEnabled for a like reason; any other field is left to FieldAccess on the
 * component itself. Reading and writing take the routes in the same order, so a name reaches the
 * same thing in both.
 */
#include "app/runner/ObjectFields.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace app {

namespace {

using engine::FieldAccess;
using engine::FieldVisitor;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

struct Split {
    std::string_view type, field;
};

// Only the first dot divides, so `Type.record.field` keeps `record.field` as its field part. Both
// parts are views into the caller's text.
Split split(GameObject& o, std::string_view typeAndField) {
    std::size_t dot = typeAndField.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == typeAndField.size())
        throw FieldAccess::Error("object " + o.path() + ": `" + std::string(typeAndField) +
                                 "` is not Type.field (a component type, a dot, a field)");
    return {typeAndField.substr(0, dot), typeAndField.substr(dot + 1)};
}

// With two components of one type the first in the object's order is taken. The names passed on
// the way are collected for the error message.
engine::Component& component(GameObject& o, std::string_view type) {
    std::string present;
    for (auto& c : o.components()) {
        if (c->typeName() == type) return *c;
        present += present.empty() ? "" : ", ";
        present += c->typeName();
    }
    throw FieldAccess::Error("object " + o.path() + " has no component " + std::string(type) +
                             (present.empty() ? " (it has none)" : " (it has " + present + ")"));
}

// The pose as plain values, declared like a component's fields; written back only when set.
struct Pose {
    Vector3 position, localPosition, localScale, eulerAngles, localEulerAngles;
    Quaternion rotation, localRotation;

    explicit Pose(const engine::Transform& t)
        : position(t.position()),
          localPosition(t.localPosition()),
          localScale(t.localScale()),
          eulerAngles(t.rotation().eulerAngles()),
          localEulerAngles(t.localRotation().eulerAngles()),
          rotation(t.rotation()),
          localRotation(t.localRotation()) {}

    // A name added here needs a branch in apply as well; without one it could be read, but setting
    // it would change only the copy.
    void fields(FieldVisitor& v) {
        v.field("position", position);
        v.field("localPosition", localPosition);
        v.field("rotation", rotation);
        v.field("localRotation", localRotation);
        v.field("localScale", localScale);
        v.field("eulerAngles", eulerAngles);
        v.field("localEulerAngles", localEulerAngles);
    }

    // Sets just the named value. The others in the copy are older than the change, and writing
    // them back would undo it: after a new `position`, the old `localPosition` would move the
    // object back. Euler angles are turned into a quaternion first, since the copy's own rotation
    // still holds the former value.
    void apply(engine::Transform& t, std::string_view field) const {
        if (field == "position") t.setPosition(position);
        else if (field == "localPosition") t.setLocalPosition(localPosition);
        else if (field == "rotation") t.setRotation(rotation);
        else if (field == "localRotation") t.setLocalRotation(localRotation);
        else if (field == "localScale") t.setLocalScale(localScale);
        else if (field == "eulerAngles") t.setRotation(Quaternion::euler(eulerAngles));
        else if (field == "localEulerAngles") t.setLocalRotation(Quaternion::euler(localEulerAngles));
    }
};

// Every component's enabled flag, which is no editor field of its own.
constexpr std::string_view kEnabled = "enabled";

// The returned function keeps a reference to `on`, so the bool must live until FieldAccess is done
// with it; both callers hold it in a local.
FieldAccess::Fields enabledField(bool& on) {
    return [&on](FieldVisitor& v) { v.field(kEnabled, on); };
}

} // namespace

FieldAccess::Value ObjectFields::read(GameObject& o, std::string_view typeAndField) {
    Split s = split(o, typeAndField);
    if (s.type == "Transform") {
        Pose pose(o.transform());
        return FieldAccess::read([&](FieldVisitor& v) { pose.fields(v); }, "Transform on " + o.path(), s.field);
    }
    engine::Component& c = component(o, s.type);
    // Tested before the component's own fields, so a field declared as `enabled` would not be
    // reached by this name.
    if (s.field == kEnabled) {
        bool on = c.enabled();
        return FieldAccess::read(enabledField(on), std::string(s.type) + " on " + o.path(), s.field);
    }
    return FieldAccess::read(c, s.field);
}

void ObjectFields::write(GameObject& o, std::string_view typeAndField, std::string_view text) {
    Split s = split(o, typeAndField);
    if (s.type == "Transform") {
        Pose pose(o.transform());
        // Text that is no value of the field throws here, before apply, and the transform stays
        // untouched.
        FieldAccess::write([&](FieldVisitor& v) { pose.fields(v); }, "Transform on " + o.path(), s.field, text);
        pose.apply(o.transform(), s.field);
        return;
    }
    engine::Component& c = component(o, s.type);
    if (s.field == kEnabled) {
        bool on = c.enabled();
        FieldAccess::write(enabledField(on), std::string(s.type) + " on " + o.path(), s.field, text);
        // Through the component, so a behaviour gets its enable or disable call.
        c.setEnabled(on);
        return;
    }
    FieldAccess::write(c, s.field, text);
}

} // namespace app
