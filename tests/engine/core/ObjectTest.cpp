#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"

using namespace engine;

namespace {

// The object table grows (its storage moves) and its slots are reused while references are held:
// each reference still reads its own object, or missing once that object is gone, never the
// object that took its slot.
TEST(ObjectIdentity, ReferencesReadTheirOwnObjectWhileTheTableGrowsAndItsSlotsAreReused) {
    auto first = std::make_unique<Object>();
    Ref<Object> toFirst(first.get());

    std::vector<std::unique_ptr<Object>> many;
    std::vector<Ref<Object>> refs;
    for (int i = 0; i < 5000; ++i) {
        many.push_back(std::make_unique<Object>());
        refs.emplace_back(many.back().get());
    }
    EXPECT_EQ(toFirst.get(), first.get()) << "after the table grew";
    for (std::size_t i = 0; i < many.size(); ++i) ASSERT_EQ(refs[i].get(), many[i].get()) << i;

    // Every other one goes; new objects take their slots.
    for (std::size_t i = 0; i < many.size(); i += 2) many[i].reset();
    std::vector<std::unique_ptr<Object>> newcomers;
    for (int i = 0; i < 2500; ++i) newcomers.push_back(std::make_unique<Object>());
    for (std::size_t i = 0; i < many.size(); ++i) {
        const Object* expected = i % 2 == 0 ? nullptr : many[i].get();
        EXPECT_EQ(refs[i].get(), expected) << i;
    }
    for (const auto& o : newcomers) EXPECT_TRUE(Object::alive(o->id()));

    first->retire();
    EXPECT_EQ(toFirst.get(), nullptr) << "retired before it is freed";
    EXPECT_FALSE(Object::alive(ObjectId{})) << "the zero id never matches";
    EXPECT_FALSE(Object::alive(ObjectId{1u << 30, 1})) << "an index past the table";
}

} // namespace
