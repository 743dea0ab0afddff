// Walks the editor fields of a component or nested record by name and reference. One
// declaration (`fields`) serves the scene loader, the runner's print and set, and tests.
#pragma once
#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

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

template <class R>
concept FieldRecord = requires(R& r, FieldVisitor& v) { r.fields(v); };

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    // A float that time wraps at or is divided by (a clip's length, a burst's duration): the
    // loader and a script's set refuse a value that is not above 0. Readers see a plain float.
    virtual void positiveField(std::string_view name, float& value) { field(name, value); }
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, Vector2& value) = 0;
    virtual void field(std::string_view name, Vector3& value) = 0;
    virtual void field(std::string_view name, Quaternion& value) = 0;
    virtual void field(std::string_view name, Ref<GameObject>& value) = 0;
    virtual void field(std::string_view name, Ref<Transform>& value) = 0;
    virtual void componentField(std::string_view name, ComponentRefField& value) = 0;

    virtual void listField(std::string_view name, ListField& list) = 0;

    // Nested records: return false to skip the record's fields.
    virtual bool enterRecord(std::string_view name) = 0;
    virtual void leaveRecord() = 0;

    template <class T>
        requires std::derived_from<T, Component>
    void field(std::string_view name, Ref<T>& ref) {
        struct Access final : ComponentRefField {
            Ref<T>& r;
            explicit Access(Ref<T>& rr) : r(rr) {}
            Component* get() const override { return r.get(); }
            bool set(Component* c) override {
                if (!c) { r = nullptr; return true; }
                auto* t = dynamic_cast<T*>(c);
                if (!t) return false;
                r = t;
                return true;
            }
            const std::type_info& type() const override { return typeid(T); }
        } access(ref);
        componentField(name, access);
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
