// The component types that scene files may name, each with a factory. Every game folder has one
// registration function (registerWeapon(registry)) called from one place; nothing registers
// itself through static initialisers.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class FieldVisitor;

class ComponentRegistry {
public:
    template <class T>
    void add() {
        factories_[std::string(T::kTypeName)] = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        addClassState<T>();
    }
    // A type that is no component but keeps class-wide state (a static class): only its class
    // fields and its reset, which `add` picks up the same way from a component type.
    template <class T>
    void addClassState() {
        if constexpr (requires(FieldVisitor & v) { T::classFields(v); })
            classFields_[std::string(T::kTypeName)] = [](FieldVisitor& v) { T::classFields(v); };
        if constexpr (requires { T::resetClassState(); }) resets_[std::string(T::kTypeName)] = [] { T::resetClassState(); };
    }
    // Puts the class-wide state of every registered type back as a fresh run has it (each
    // type's `static void resetClassState()`), between scene sets, tests and benchmarks.
    void resetClassState() const {
        for (auto& [name, reset] : resets_) reset();
    }
    // The types that reset class-wide state, for tests that check every class field is reset.
    std::vector<std::string> typesWithClassReset() const {
        std::vector<std::string> out;
        for (auto& [k, v] : resets_) out.push_back(k);
        return out;
    }
    // The class-wide fields of a type, which live for the whole run rather than on a component
    // (a type declares them in `static void classFields(FieldVisitor&)`); null when it has none.
    const std::function<void(FieldVisitor&)>* classFields(std::string_view typeName) const {
        auto it = classFields_.find(typeName);
        return it == classFields_.end() ? nullptr : &it->second;
    }
    // The types that have class-wide fields, for messages.
    std::vector<std::string> typesWithClassFields() const {
        std::vector<std::string> out;
        for (auto& [k, v] : classFields_) out.push_back(k);
        return out;
    }
    // Null for a type that is not registered.
    std::unique_ptr<Component> create(std::string_view typeName) const {
        auto it = factories_.find(typeName);
        return it == factories_.end() ? nullptr : it->second();
    }
    bool has(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [k, v] : factories_) out.push_back(k);
        return out;
    }

private:
    std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>> factories_;
    std::map<std::string, std::function<void(FieldVisitor&)>, std::less<>> classFields_;
    std::map<std::string, std::function<void()>, std::less<>> resets_;
};

// The engine's own components: colliders, camera, renderers, audio, animation, particles, widgets.
void registerEngineComponents(ComponentRegistry& registry);

} // namespace engine
