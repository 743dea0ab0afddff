// A row of the options menu that steps through a few choices (full, low, off; normal, large):
// each press of its button goes to the next one, stores it under the option's key and shows its
// word on the button. The parts that apply the option see the change in the same frame.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/widgets/Text.h"
#include "game/core/PlayerOptions.h"

namespace game {

class OptionChoice : public engine::ComponentType<OptionChoice, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "OptionChoice";

    // --- scene fields
    std::string key; // a PlayerOptions key: "flash brightness", "text size", ...
    std::string choices; // the words shown, in the option's order, split by ","
    // --- found at start
    engine::Ref<engine::Text> valueText; // the child "value", on the button's face
    int current = 0; // the choice shown and stored

    // Steps to the next choice, after the last back to the first.
    void Next();

    void start() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    void show();
    const PlayerOptions::Option* option_ = nullptr;
    std::vector<std::string> words_;
};

} // namespace game
