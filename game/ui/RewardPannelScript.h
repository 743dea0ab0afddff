// The message box of rewards and no-internet notices: a header, a title, a message and OK.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Text.h"
#include "game/ui/IUIInit.h"

namespace game {

struct RewardTile {
    RewardTile() = default;
    RewardTile(std::string header, std::string title, std::string message, int rewardAmount)
        : header(std::move(header)), title(std::move(title)), message(std::move(message)), rewardAmount(rewardAmount) {}
    std::string header;
    std::string title;
    std::string message;
    int rewardAmount = 0; // kept, never shown
};

class RewardPannelScript : public engine::ComponentType<RewardPannelScript, engine::Behaviour>, public IUIInit<RewardTile> {
public:
    static constexpr std::string_view kTypeName = "RewardPannelScript";

    // Opens the box with the record's texts; `callback` runs on OK.
    void Init(RewardTile record, std::function<void()> callback) override;
    void OkButton();

    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> messageTxt;
    engine::Ref<engine::Text> headerTxt;
    RewardTile rewardTile;
    std::function<void()> callback;

    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;
};

} // namespace game
