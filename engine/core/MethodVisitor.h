// The methods a component can be called by from content, declared once beside its fields:
// a widget's persistent calls and an animation's events are bound to them by name when the
// scene loads, and are called through the same table when they fire.
//
//   void methods(MethodVisitor& v) override {
//       v.method("Otvori", [this] { Otvori(); });
//       v.method("DisableTouch", [this](bool on) { DisableTouch(on); });
//   }
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// What a call passes: nothing, or one value written in the scene file. The variant's index is
// the ArgumentType.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgumentType { None, Boolean, Integer, Number, Text };

std::string_view argumentTypeName(ArgumentType type);

namespace detail {
template <class M>
struct MethodArgumentOf;
template <class C, class R>
struct MethodArgumentOf<R (C::*)() const> {
    using type = void;
};
template <class C, class R, class A>
struct MethodArgumentOf<R (C::*)(A) const> {
    using type = std::remove_cvref_t<A>;
};
template <class C, class R>
struct MethodArgumentOf<R (C::*)()> : MethodArgumentOf<R (C::*)() const> {};
template <class C, class R, class A>
struct MethodArgumentOf<R (C::*)(A)> : MethodArgumentOf<R (C::*)(A) const> {};
template <class A>
constexpr ArgumentType argumentTypeOf() {
    if constexpr (std::is_void_v<A>) return ArgumentType::None;
    else if constexpr (std::is_same_v<A, bool>) return ArgumentType::Boolean;
    else if constexpr (std::is_same_v<A, int>) return ArgumentType::Integer;
    else if constexpr (std::is_same_v<A, float>) return ArgumentType::Number;
    else {
        static_assert(std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>,
                      "a content method takes nothing, or one bool, int, float or string");
        return ArgumentType::Text;
    }
}
} // namespace detail

class MethodVisitor {
public:
    virtual ~MethodVisitor() = default;

    // Calls the method being visited; valid only during the visit.
    struct Invoker {
        void* self;
        void (*call)(void* self, const MethodArgument& argument);
        void operator()(const MethodArgument& argument) const { call(self, argument); }
    };

    virtual void entry(std::string_view name, ArgumentType type, const Invoker& invoke) = 0;

    template <class F>
    void method(std::string_view name, F&& f) {
        using Fn = std::remove_cvref_t<F>;
        using A = typename detail::MethodArgumentOf<decltype(&Fn::operator())>::type;
        constexpr ArgumentType type = detail::argumentTypeOf<A>();
        Invoker invoke{const_cast<Fn*>(&f), [](void* self, const MethodArgument& a) {
                           Fn& fn = *static_cast<Fn*>(self);
                           if constexpr (type == ArgumentType::None) fn();
                           else if constexpr (type == ArgumentType::Boolean) fn(std::get<bool>(a));
                           else if constexpr (type == ArgumentType::Integer) fn(std::get<int>(a));
                           else if constexpr (type == ArgumentType::Number) fn(std::get<float>(a));
                           else fn(A(std::get<std::string>(a)));
                       }};
        entry(name, type, invoke);
    }
};

// A method bound by name on one object: its component's place on the object and its place in
// that component's table. Places rather than pointers, so a copy made by instantiate calls
// its own components.
struct BoundMethod {
    int component = -1;
    int method = -1;
    ArgumentType type = ArgumentType::None;
};

} // namespace engine
