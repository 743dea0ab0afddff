/*
 * Finds behaviour methods by name once and calls them later by position. A component describes its
 * methods by passing each to a visitor; the visitors here look up a name, invoke one entry or
 * gather the names. A binding holds the component's index in the object, the method's index in
 * that listing and its argument type, so it depends on the order of both lists.
 */
#include "engine/scene/MethodBinding.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

class FindMethod final : public MethodVisitor {
public:
    explicit FindMethod(std::string_view name) : name_(name) {}
    void entry(std::string_view name, ArgumentType type, const Invoker&) override {
        // The first match wins, while count goes on over all entries. With "open" and "close"
        // listed, looking for "close" leaves found at 1.
        if (found < 0 && name == name_) {
            found = count;
            this->type = type;
        }
        ++count;
    }
    int found = -1;
    int count = 0;
    ArgumentType type = ArgumentType::None;

private:
    std::string_view name_;
};

class CallMethod final : public MethodVisitor {
public:
    CallMethod(int index, const MethodArgument& argument) : index_(index), argument_(argument) {}
    void entry(std::string_view, ArgumentType, const Invoker& invoke) override {
        if (count_++ == index_) invoke(argument_);
    }

private:
    int index_;
    int count_ = 0;
    // Held by reference, so the argument must outlive the visitor; callBoundMethod uses both
    // within one call.
    const MethodArgument& argument_;
};

class ListMethods final : public MethodVisitor {
public:
    void entry(std::string_view name, ArgumentType, const Invoker&) override {
        if (!names.empty()) names += ", ";
        names += name;
    }
    std::string names;
};

} // namespace

std::vector<BoundMethod> bindMethod(const GameObject& object, std::string_view name, bool every) {
    std::vector<BoundMethod> out;
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        // Skipped components still use up an index: a behaviour after one collider is bound as
        // component 1.
        if (!c.asBehaviour()) continue;
        FindMethod find(name);
        c.methods(find);
        if (find.found < 0) continue;
        out.push_back({static_cast<int>(i), find.found, find.type});
        if (!every) break;
    }
    return out;
}

std::string methodNamesOf(const GameObject& object) {
    ListMethods list;
    for (const auto& c : object.components())
        if (c->asBehaviour()) c->methods(list);
    return list.names.empty() ? "none" : list.names;
}

bool callBoundMethod(const GameObject& object, const BoundMethod& m, const MethodArgument& argument, bool onlyActive) {
    const auto& components = object.components();
    if (m.component < 0 || static_cast<std::size_t>(m.component) >= components.size()) return false;
    Component& c = *components[static_cast<std::size_t>(m.component)];
    // A component destroyed on its own fails here too, since destroyComponent clears its enabled
    // flag.
    if (onlyActive && !c.isActiveAndEnabled()) return false;
    // A call made in code may name a method that wants an argument it does not pass.
    if (argument.index() != static_cast<std::size_t>(m.type)) return false;
    // Walks the same listing as bindMethod did, so the entry numbered m.method is the one that was
    // bound.
    CallMethod call(m.method, argument);
    c.methods(call);
    return true;
}

} // namespace engine
