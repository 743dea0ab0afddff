// Walks the editor fields of a component or nested record by name and reference. One
// declaration (`fields`) serves the scene loader, the runner's print and set, and tests.
#pragma once
#include <concepts>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MethodVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Range.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class FieldVisitor;

// Type-erased access to a Ref<T> field whose T is a component type.
class ComponentRefField {
public:
    virtual ~ComponentRefField() = default;
    virtual Component* get() const = 0;
    // False when the component is not of the field's type.
    virtual bool set(Component* c) = 0;
    virtual const std::type_info& type() const = 0;
};

// Type-erased access to a list of records.
class ListField {
public:
    virtual ~ListField() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    virtual void visitElement(std::size_t i, FieldVisitor& v) = 0;
};

// One value of an enum field and its text in content files.
struct EnumValueName {
    std::string_view text;
    int value;
};

// Type-erased access to an enum field.
class EnumField {
public:
    virtual ~EnumField() = default;
    virtual int get() const = 0;
    virtual void set(int value) = 0;
    virtual std::span<const EnumValueName> names() const = 0;
};

// An enum gives its texts by a function found beside it:
//   std::span<const EnumValueName> enumNames(ClipKind);
template <class E>
concept ContentEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const EnumValueName>>;
};

// The text of an enum value ("" for a value without one).
template <ContentEnum E>
std::string_view enumText(E value) {
    for (const EnumValueName& n : enumNames(value))
        if (n.value == static_cast<int>(value)) return n.text;
    return {};
}

// A field naming a method (a persistent call's, an animation event's), bound when the scene
// loads so that a name no behaviour has is an error of the file.
struct MethodField {
    std::string& method;
    const Ref<GameObject>* target; // whose behaviours; null: the object of the component read
    bool every; // bind each behaviour that has it, not only the first
    bool takesArgument; // the call may pass one argument of the method's type
    std::vector<BoundMethod>& bound;
};

// A record kept in a content file of its own, which a scene names by its path relative to the
// content folder ("_gameSettings": "settings.json"), so that every scene shares the one file.
struct RecordFileField {
    std::string& path; // as the scene gives it
    // Reads and checks the file the path leads to; throws ContentError naming that file.
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& contentFolder)> load;
    // The record's own fields, for visitors that walk values (the runner's print and set).
    std::function<void(FieldVisitor&)> record;
};

template <class R>
concept FieldRecord = requires(R& r, FieldVisitor& v) {
    r.fields(v);
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    // A number that must lie in `range` (a clip's length above 0, a frequency in the audible
    // band): the loader and a script's set refuse one outside it. Readers see a plain number.
    virtual void field(std::string_view name, float& value, const Range& /*range*/) { field(name, value); }
    virtual void field(std::string_view name, int& value, const Range& /*range*/) { field(name, value); }
    virtual void field(std::string_view name, std::string& value) = 0;
    // Visitors that know no colours see the text; one that names no colour shows as magenta.
    virtual void field(std::string_view name, Color& value) {
        std::string text = value.text();
        field(name, text);
        if (text != value.text()) value = Color(std::move(text));
    }
    virtual void field(std::string_view name, Vector2& value) = 0;
    virtual void field(std::string_view name, Vector3& value) = 0;
    virtual void field(std::string_view name, Quaternion& value) = 0;
    virtual void field(std::string_view name, Ref<GameObject>& value) = 0;
    virtual void field(std::string_view name, Ref<Transform>& value) = 0;
    virtual void componentField(std::string_view name, ComponentRefField& value) = 0;
    virtual void enumField(std::string_view name, EnumField& value) = 0;
    // Visitors that do not bind methods see the name as a string field.
    virtual void methodField(std::string_view name, MethodField& value) { field(name, value.method); }
    // Visitors that read no files see the path as a string field.
    virtual void recordFileField(std::string_view name, RecordFileField& value) { field(name, value.path); }

    virtual void listField(std::string_view name, ListField& list) = 0;

    // Nested records: return false to skip the record's fields.
    virtual bool enterRecord(std::string_view name) = 0;
    virtual void leaveRecord() = 0;

    // A field of the current record holds a value its owner cannot use ("an unknown source").
    // Readers of content report it as an error naming the field; other visitors let it pass.
    virtual void reject(std::string_view /*name*/, const std::string& /*what*/) {}

    // (Objects and transforms have their own overloads; they are ruled out first so that a
    // header naming only a forward-declared GameObject can declare such a field.)
    template <class T>
    requires(!std::same_as<T, GameObject> && !std::same_as<T, Transform> &&
             std::derived_from<T, Component>) void field(std::string_view name, Ref<T>& ref) {
        struct Access final : ComponentRefField {
            Ref<T>& r;
            explicit Access(Ref<T>& rr) : r(rr) {}
            Component* get() const override { return r.get(); }
            bool set(Component* c) override {
                if (!c) {
                    r = nullptr;
                    return true;
                }
                auto* t = dynamic_cast<T*>(c);
                if (!t) return false;
                r = t;
                return true;
            }
            const std::type_info& type() const override { return typeid(T); }
        } access(ref);
        componentField(name, access);
    }

    template <ContentEnum E>
    void field(std::string_view name, E& value) {
        struct Access final : EnumField {
            E& e;
            explicit Access(E& ee) : e(ee) {}
            int get() const override { return static_cast<int>(e); }
            void set(int v) override { e = static_cast<E>(v); }
            std::span<const EnumValueName> names() const override { return enumNames(e); }
        } access(value);
        enumField(name, access);
    }

    template <FieldRecord R>
    void field(std::string_view name, std::vector<R>& list) {
        struct Access final : ListField {
            std::vector<R>& l;
            explicit Access(std::vector<R>& ll) : l(ll) {}
            std::size_t size() const override { return l.size(); }
            void resize(std::size_t n) override { l.resize(n); }
            void visitElement(std::size_t i, FieldVisitor& v) override { l[i].fields(v); }
        } access(list);
        listField(name, access);
    }

    template <FieldRecord R>
    void field(std::string_view name, R& record) {
        if (enterRecord(name)) {
            record.fields(*this);
            leaveRecord();
        }
    }
};

} // namespace engine
