// The options' hints row: the option "Hints" (off unless the player turns it on) and "show
// hints again", which clears every gun's seen mark and the menu's; and, in the menu, the line
// that tells a player how to pick a gun, shown with hints on until the player has stepped the
// carousel or left the menu once.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
class Toggle;
} // namespace engine

namespace game {

// One gun whose seen mark "show hints again" clears: { "name": "AK-47" }, its scene's name.
struct HintGun {
    std::string name;
    void fields(engine::FieldVisitor& v) { v.field("name", name); }
};

class HintOptions : public engine::ComponentType<HintOptions, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "HintOptions";
    // The menu line's seen mark, beside the guns' ("hints seen AK-47").
    static constexpr std::string_view menuSeenStr = "hints seen menu";

    engine::Ref<engine::Toggle> toggle; // "Hints"
    engine::Ref<engine::GameObject> menuLine; // optional: the menu's line on picking a gun
    engine::Ref<engine::Text> message; // optional: where "show hints again" answers
    std::vector<HintGun> guns;

    // Clears the seen marks, so each gun (and the menu) shows its hints again.
    void ShowHintsAgain();

    void start() override;
    void update() override;
    void onDisable() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

private:
    bool lineShown_ = false;
    int gunWhenShown_ = 0;
};

} // namespace game
