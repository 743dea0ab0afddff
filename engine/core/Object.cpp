#include "engine/core/Object.h"

#include <vector>

namespace engine {

// Single-threaded by design: everything that touches scene objects runs on the main thread.
struct ObjectTable {
    using Slot = ObjectSlot;
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty so a zero id never matches
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;

    // Gone at exit: from then on no id reads as alive.
    ~ObjectTable() { Object::slotView_ = {}; }

    ObjectId add(Object* o) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
            Object::slotView_ = {slots.data(), slots.size()};
        }
        slots[index].object = o;
        ++live;
        return {index, slots[index].generation};
    }
    void remove(ObjectId id) {
        if (id.index == 0 || id.index >= slots.size()) return;
        Slot& s = slots[id.index];
        if (s.generation != id.generation || !s.object) return;
        s.object = nullptr;
        ++s.generation;
        freeSlots.push_back(id.index);
        --live;
    }
};

namespace {

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

} // namespace

Object::Object() : id_(table().add(this)) {}
Object::Object(const Object&) : id_(table().add(this)) {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { retire(); }

void Object::retire() { table().remove(id_); }

Object* Object::find(ObjectId id) { return alive(id) ? table().slots[id.index].object : nullptr; }

std::size_t Object::liveCount() { return table().live; }

} // namespace engine
