// The gun's condition at a glance, an option ("Condition", off by default): a few lines of the
// HUD with the chamber (loaded, empty, a fired case, or the malfunction the gun is in), the rounds in
// the magazine, tube or cylinder, and the hammer where the gun shows one. Refreshed after the
// frame's routines and clips, so the line drawn is the state of that frame.
#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace game {

class Prebacaj;

class ConditionLine : public engine::ComponentType<ConditionLine, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "ConditionLine";
    static constexpr std::string_view kPrefKey = "condition";

    // --- scene fields: the HUD's line, and the options menu's toggle (optional)
    engine::Ref<engine::Text> line;
    engine::Ref<engine::Toggle> toggle;
    // --- found at start: tag "tr"
    engine::Ref<Prebacaj> prebacaj;
    bool shown = false; // the option is on

    // The line for the weapon as it is now.
    static std::string describe(const Prebacaj& weapon);
    void SetOptionCondition();

    void start() override;
    bool advancesWithTime() const override { return true; }
    void advance(float deltaTime) override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    void refresh();
};

} // namespace game
