/*
 * Shows a record's texts in a box and keeps the action for its OK button. Each Init replaces both
 * the record and the action, so only the latest caller's action runs on OK.
 */
#include "game/ui/RewardPannelScript.h"
#include "engine//scene/GameObject.h"

namespace game {

void RewardPannelScript::Init(RewardTile record, std::function<void()> onOk) {
    gameObject().setActive(true);
    rewardTile = std::move(record);
    // The texts are read from the stored record, as the parameter has been moved from.
    if (auto* t = titleTxt.get()) t->setText(rewardTile.title);
    if (auto* t = headerTxt.get()) t->setText(rewardTile.header);
    if (auto* t = messageTxt.get()) t->setText(rewardTile.message);
    callback = std::move(onOk);
}

void RewardPannelScript::OkButton() {
    // A copy: the callback may give the box new content.
    std::function<void()> run = callback;
    // An empty action is allowed; OK then only closes the box.
    if (run) run();
    gameObject().setActive(false);
}

void RewardPannelScript::fields(engine::FieldVisitor& v) {
    v.field("titleTxt", titleTxt);
    v.field("messageTxt", messageTxt);
    v.field("headerTxt", headerTxt);
}

void RewardPannelScript::methods(engine::MethodVisitor& v) {
    v.method("OkButton", [this] { OkButton(); });
}

} // namespace game
