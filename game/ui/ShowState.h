// The four states of an animated panel: opening, open, closing, closed.
#pragma once
#include <span>

#include "engine/core/FieldVisitor.h"

namespace game {

enum class ShowState : int { ShowAnimation = 0, Show = 1, HideAnimation = 2, Hide = 3 };

inline std::span<const engine::EnumValueName> enumNames(ShowState) {
    static constexpr engine::EnumValueName names[] = {{"showanimation", 0}, {"show", 1}, {"hideanimation", 2}, {"hide", 3}};
    return names;
}

} // namespace game
