// The base of every scene object and component: an identity that outlives the C++ object, so
// that a Ref to a destroyed object reads as missing instead of dangling.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0; // slot in the object table; 0 is never used
    std::uint32_t generation = 0; // bumped when the slot's object is destroyed
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

// One slot of the object table (Object.cpp keeps the table), and a view of all of them.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct ObjectSlotView {
    const ObjectSlot* slots = nullptr;
    std::size_t size = 0;
};

class Object {
public:
    Object();
    Object(const Object&); // a copy is a new object with an identity of its own
    Object& operator=(const Object&); // keeps this object's identity
    virtual ~Object();

    ObjectId id() const { return id_; }
    // False once destroyed (before or after the C++ object is freed).
    bool alive() const { return alive(id_); }

    // Inline: every Ref is checked through it, many times a frame.
    static bool alive(ObjectId id) {
        const ObjectSlotView& v = slotView_;
        return id.index != 0 && id.index < v.size && v.slots[id.index].generation == id.generation &&
               v.slots[id.index].object != nullptr;
    }
    static Object* find(ObjectId id);
    // Live objects; a leak check for tests.
    static std::size_t liveCount();

    // Ends the identity now: every Ref to this object reads as missing from here on. The C++
    // object itself may be freed later. Idempotent.
    // Called by the owner that destroys the object.
    void retire();

private:
    // The table's slots as they are now, renewed whenever the table grows; empty before the
    // first object and after the table is gone.
    static constinit inline ObjectSlotView slotView_{};
    friend struct ObjectTable;

    ObjectId id_;
};

// Dereferencing a Ref whose object is gone.
class MissingObjectError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A checked, non-owning reference to an Object of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}

    // The object, or null when none was set or it has been destroyed.
    T* get() const { return ptr_ && Object::alive(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // Throws MissingObjectError when the object is gone.
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    T& require() const {
        T* p = get();
        if (!p) throw MissingObjectError(ptr_ ? "reference to a destroyed object" : "reference not set");
        return *p;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* ptr_ = nullptr;
    ObjectId id_{};
};

} // namespace engine
