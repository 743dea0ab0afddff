// The options' keys page: a row a key of the keyboard's controls, whose button shows the key it
// answers to; a press on the button, then a key, gives that key to the row's action (a key that
// another action has is refused, with a word saying whose it is); RESET KEYS puts every action
// back on its own key. The page opens and shuts from the menu.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Text.h"

namespace game {

// A row: the game key of its action ("space", "r", ...) and the label on its button.
struct KeyRow {
    std::string gameKey;
    engine::Ref<engine::Text> key;
    void fields(engine::FieldVisitor& v) {
        v.field("gameKey", gameKey);
        v.field("key", key);
    }
};

class KeyBindingsPanel : public engine::ComponentType<KeyBindingsPanel, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "KeyBindingsPanel";
    static constexpr std::string_view kWaiting = "press a key";

    std::vector<KeyRow> rows;
    engine::Ref<engine::Text> message; // what the last choice came to
    engine::Ref<engine::GameObject> content; // the page, shown while open
    std::string choosing; // the game key whose row waits for a key; "" none

    // The row's button: wait for the key (a second press on the same row stops waiting).
    void ChooseKey(const std::string& gameKey);
    void ResetKeys();
    void ShowHidePage();

    void start() override;
    void update() override;
    void onDisable() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

private:
    void showKeys();
    void applyKeys();
    void say(const std::string& words);
};

} // namespace game
