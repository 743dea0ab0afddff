// Fades and locks a UI panel with its children.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public ComponentType<CanvasGroup> {
public:
    static constexpr std::string_view kTypeName = "CanvasGroup";
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    void fields(FieldVisitor& v) override;
};

} // namespace engine
