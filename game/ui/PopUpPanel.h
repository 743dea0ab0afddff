// The general dialog: a title, a message and up to as many buttons as the panel has button
// widgets, opened and closed with its panel animation; ready-made as a yes/no confirmation and
// as an information box with one button. The back key closes it without a button's callback.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/ui/ShowHidable.h"

namespace game {

// Bound a model with more buttons than the dialog has.
class TooManyButtons : public std::runtime_error {
public:
    TooManyButtons() : std::runtime_error("Too Many Buttons") {}
};

// One button widget of the dialog, as the scene file names it: { "button": "Buttons/Yes" }.
struct DialogButton {
    engine::Ref<engine::Button> button;
    void fields(engine::FieldVisitor& v) { v.field("button", button); }
};

class PopUpPanel : public engine::ComponentType<PopUpPanel, ShowHidable> {
public:
    static constexpr std::string_view kTypeName = "PopUpPanel";

    struct ViewModel {
        struct Button {
            std::string Title;
            std::function<void()> Callback; // may be empty
        };
        std::string Title;
        std::string Message;
        std::vector<Button> Buttons;
    };

    const ViewModel& MViewModel() const { return _mViewModel; }
    // Throws TooManyButtons, changing nothing, for more buttons than the dialog has.
    void setMViewModel(ViewModel model);

    // "No" then "Yes", calling `callback` with false or true; opens with animation.
    void ShowAsConfirmation(const std::string& title, const std::string& message, std::function<void(bool)> callback);
    // One "Ok" button running `onClose`; opens with animation.
    void ShowAsInfo(const std::string& title, const std::string& message, std::function<void()> onClose);

    void Show(bool animate, std::function<void()> completed) override { ShowHidable::Show(animate, std::move(completed)); }
    void Hide(bool animate, std::function<void()> completed) override { ShowHidable::Hide(animate, std::move(completed)); }

    void update() override;
    void fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Text> _titleTxt;
    engine::Ref<engine::Text> _messageTxt;
    std::vector<DialogButton> _buttons;
    ViewModel _mViewModel;
};

} // namespace game
