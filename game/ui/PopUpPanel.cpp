/*
 * Binds a view model to a fixed set of button widgets and lets the inherited panel animation open
 * and close it. Both ready-made dialogs build a model, bind it through setMViewModel and then call
 * Show, so the texts are in place before the panel appears.
 */
#include "game/ui/PopUpPanel.h"
#include "engine//input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"

namespace game {

namespace {

// The label of a button: the first text among its children (depth first), or on itself.
engine::Text* labelOf(engine::GameObject& o) {
    for (engine::Transform* c : o.transform().children()) {
        if (auto* t = c->gameObject().getComponent<engine::Text>()) return t;
        if (auto* t = labelOf(c->gameObject())) return t;
    }
    return nullptr;
}

} // namespace

void PopUpPanel::setMViewModel(ViewModel model) {
    // Tested before any widget is touched, so a throw leaves the old dialog whole: two buttons on
    // a panel with one slot give 2 > 1.
    if (model.Buttons.size() > _buttons.size()) throw TooManyButtons();
    if (auto* t = _titleTxt.get()) t->setText(model.Title);
    if (auto* t = _messageTxt.get()) t->setText(model.Message);
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        engine::Button* b = _buttons[i].button.get();
        // An empty slot is skipped but keeps its index, so later titles do not move up.
        if (!b) continue;
        b->gameObject().setActive(i < model.Buttons.size());
        if (i >= model.Buttons.size()) continue;
        // The widgets are reused by each model; without emptying both lists, a press would also
        // run the handlers bound before.
        b->onClick.clear();
        b->onClickCalls.clear();
        std::function<void()> callback = model.Buttons[i].Callback;
        b->onClick.push_back([this, callback] {
            Hide(true, nullptr);
            if (callback) callback();
        });
        if (engine::Text* label = labelOf(b->gameObject())) label->setText(model.Buttons[i].Title);
    }
    // Moved only now, because the loop above still reads the model.
    _mViewModel = std::move(model);
}

void PopUpPanel::ShowAsConfirmation(const std::string& title, const std::string& message, std::function<void(bool)> callback) {
    ViewModel m;
    m.Title = title;
    m.Message = message;
    // Order matters: "No" goes to the first slot of _buttons and "Yes" to the second.
    m.Buttons.push_back({"No", [callback] {
                             if (callback) callback(false);
                         }});
    m.Buttons.push_back({"Yes", [callback] {
                             if (callback) callback(true);
                         }});
    setMViewModel(std::move(m));
    Show(true, nullptr);
}

void PopUpPanel::ShowAsInfo(const std::string& title, const std::string& message, std::function<void()> onClose) {
    ViewModel m;
    m.Title = title;
    m.Message = message;
    m.Buttons.push_back({"Ok", [onClose] {
                             if (onClose) onClose();
                         }});
    setMViewModel(std::move(m));
    Show(true, nullptr);
}

void PopUpPanel::update() {
    if (host().input().getKeyDown("escape")) Hide(true, nullptr);
}

void PopUpPanel::fields(engine::FieldVisitor& v) {
    ShowHidable::fields(v);
    v.field("_titleTxt", _titleTxt);
    v.field("_messageTxt", _messageTxt);
    v.field("_buttons", _buttons);
}

} // namespace game
