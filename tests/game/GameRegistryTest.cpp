// The game's one reset of class-wide state: every field a type declares in classFields, moved off
// a fresh run's value, is put back by the registry's single call, so a new static that its
// type's reset forgets fails here.
#include "game/GameRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/FieldAccess.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::FieldVisitor;

// Moves every field it visits off its current value (a bool flipped, a number changed, a
// reference pointed at a component of its type on `zoo`) and notes the field's name.
class MoveEveryField final : public FieldVisitor {
public:
    explicit MoveEveryField(engine::GameObject& zoo) : zoo_(zoo) {}
    std::vector<std::string> names;

    void field(std::string_view n, bool& v) override { note(n), v = !v; }
    void field(std::string_view n, int& v) override { note(n), v += 7; }
    void field(std::string_view n, float& v) override { note(n), v += 1.5f; }
    void field(std::string_view n, std::string& v) override { note(n), v += "x"; }
    void field(std::string_view n, engine::Vector2& v) override { note(n), v.x += 1; }
    void field(std::string_view n, engine::Vector3& v) override { note(n), v.x += 1; }
    void field(std::string_view n, engine::Quaternion& v) override {
        note(n);
        v = engine::Quaternion::aboutZ(37) * v;
    }
    void field(std::string_view n, engine::Ref<engine::GameObject>& v) override { note(n), v = &zoo_; }
    void field(std::string_view n, engine::Ref<engine::Transform>& v) override { note(n), v = &zoo_.transform(); }
    void componentField(std::string_view n, engine::ComponentRefField& v) override {
        note(n);
        for (auto& c : zoo_.components())
            if (c.get() != v.get() && v.set(c.get())) return;
        ADD_FAILURE() << n << ": no component of its type to point it at";
    }
    void enumField(std::string_view n, engine::EnumField& v) override {
        note(n);
        for (const engine::EnumValueName& e : v.names())
            if (e.value != v.get()) return v.set(e.value);
    }
    void listField(std::string_view n, engine::ListField& v) override { note(n), v.resize(v.size() + 1); }
    bool enterRecord(std::string_view n) override {
        ADD_FAILURE() << n << ": a record among class-wide fields; move its fields one by one";
        return false;
    }
    void leaveRecord() override {}

private:
    void note(std::string_view n) { names.emplace_back(n); }
    engine::GameObject& zoo_;
};

using Texts = std::map<std::string, std::string>; // "Type.field" -> its text

Texts readAll(const engine::ComponentRegistry& registry, const std::map<std::string, std::vector<std::string>>& fields) {
    Texts out;
    for (auto& [type, names] : fields)
        for (const std::string& name : names)
            out[type + "." + name] = engine::FieldAccess::read(*registry.classFields(type), type, name).text;
    return out;
}

TEST(GameRegistry, OneResetPutsEveryClassWideFieldOfEveryTypeBackAsAFreshRunHasIt) {
    testing_support::TestEngine t; // references check their targets through the running engine
    engine::ComponentRegistry registry;
    game::registerGame(registry);
    ASSERT_EQ(registry.typesWithClassReset(), registry.typesWithClassFields())
        << "every type with class-wide fields resets them, and every reset's state can be read";
    ASSERT_GE(registry.typesWithClassFields().size(), 12u) << "the weapon's parts, the managers and the vibration";

    // One component of every registered type, on an object of a scene no engine runs (so none
    // of them wakes), for the class-wide references to point at.
    engine::Scene shelf("shelf", -1);
    engine::GameObject& zoo = shelf.createObject("zoo");
    for (const std::string& type : registry.names()) zoo.addComponent(registry.create(type));

    // The names of the fields, from a first pass of moves.
    std::map<std::string, std::vector<std::string>> fields;
    auto moveAll = [&] {
        for (const std::string& type : registry.typesWithClassFields()) {
            MoveEveryField move(zoo);
            (*registry.classFields(type))(move);
            EXPECT_FALSE(move.names.empty()) << type;
            fields[type] = std::move(move.names);
        }
    };
    moveAll();
    registry.resetClassState();
    const Texts fresh = readAll(registry, fields);
    moveAll();
    const Texts moved = readAll(registry, fields);
    for (auto& [name, text] : fresh) EXPECT_NE(moved.at(name), text) << name << " did not move";

    registry.resetClassState();
    const Texts after = readAll(registry, fields);
    for (auto& [name, text] : fresh) EXPECT_EQ(after.at(name), text) << name << " is not put back by its type's reset";
}

TEST(GameRegistry, TheResetAlsoForgetsWhoListensForTheTimedReward) {
    testing_support::TestEngine t;
    engine::GameObject& listener = t.engine.newEmptyScene("Listener").createObject("listener");
    int heard = 0;
    game::GameManager::OnRewardForTime.subscribe(listener, [&heard](int) { ++heard; });
    game::GameManager::OnUnlockRewardLevel = [&heard](int) { ++heard; };

    game::resetClassState();
    EXPECT_FALSE(game::GameManager::OnRewardForTime.hasSubscribers());
    EXPECT_FALSE(game::GameManager::OnUnlockRewardLevel);
    game::GameManager::OnRewardForTime.raise(100);
    EXPECT_EQ(heard, 0);
}

} // namespace
