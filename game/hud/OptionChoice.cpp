/*
 * Connects one button to one of PlayerOptions' options. start() checks the scene's key and words
 * against the option, hooks up the button and shows the stored choice; from then on each press
 * runs Next(), which steps, stores and redraws. `current` indexes words_, so the word count has to
 * equal the option's number of choices.
 */
#include "game/hud/OptionChoice.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "game/weapon/Lookup.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "OptionChoice";

// Splits at each comma without trimming spaces. "full,low,off" gives three words; "a," gives "a"
// and an empty word, because the loop still runs when `from` equals the size. An empty list gives
// one empty word.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::string::size_type from = 0;
    while (from <= list.size()) {
        const auto comma = list.find(',', from);
        const auto end = comma == std::string::npos ? list.size() : comma;
        out.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return out;
}
} // namespace

void OptionChoice::start() {
    const std::string where =
        std::string(kTypeName) + " of " + gameObject().path() + " in scene " + activeSceneName(gameObject());
    option_ = PlayerOptions::find(key);
    // The lines below use option_ unchecked, so they count on contentError not returning.
    if (!option_) contentError(where + " has key \"" + key + "\", which names no option; use a key of PlayerOptions");
    words_ = split(choices);
    if (static_cast<int>(words_.size()) != option_->choices)
        contentError(where + " has " + std::to_string(words_.size()) + " choices, but the option \"" + key + "\" has " +
                     std::to_string(option_->choices) + "; give one word for each, split by \",\"");
    engine::Button& button = requireComponent<engine::Button>(gameObject(), kBehaviour);
    // The button's listener may outlive this component, so it holds a Ref and checks it at each
    // press.
    button.onClick.push_back([ref = engine::Ref<OptionChoice>(this)] {
        if (OptionChoice* c = ref.get()) c->Next();
    });
    engine::GameObject* value = gameObject().findChild("value");
    if (!value) contentError(where + " has no child \"value\" to show its choice on; add one with a Text to the scene file");
    valueText = &requireComponent<engine::Text>(*value, kBehaviour);
    current = PlayerOptions::choice(host(), *option_);
    show();
}

void OptionChoice::Next() {
    if (!option_) return;
    // Wraps round: with three choices, 2 goes to (2 + 1) % 3 = 0.
    current = (current + 1) % option_->choices;
    PlayerOptions::setChoice(host(), *option_, current);
    show();
}

void OptionChoice::show() {
    // Unchecked index: `current` must lie between 0 and the option's choices less one.
    if (engine::Text* t = valueText.get()) t->setText(words_[static_cast<std::size_t>(current)]);
}

void OptionChoice::methods(engine::MethodVisitor& v) {
    v.method("Next", [this] { Next(); });
}

void OptionChoice::fields(engine::FieldVisitor& v) {
    v.field("key", key);
    v.field("choices", choices);
    v.field("valueText", valueText);
    v.field("current", current);
}

} // namespace game
