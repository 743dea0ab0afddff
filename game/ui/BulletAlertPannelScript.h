// The out-of-bullets alert: the offer of bullets for a rewarded video, whose decline button
// reads "BACK" in a gun scene and "CANCEL" in the menu. `isShowing` follows its object.
#pragma once
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Text.h"
#include "game/ui/BulletAlert.h"
#include "game/ui/IUIInit.h"

namespace game {

class BulletAlertPannelScript : public engine::ComponentType<BulletAlertPannelScript, engine::Behaviour>,
                                public IUIInit<BulletAlert> {
public:
    static constexpr std::string_view kTypeName = "BulletAlertPannelScript";

    void Init(BulletAlert record, std::function<void()> callback) override;
    // Accept: the record's success action, the panel closes, then a rewarded video.
    void OnPositive();
    // Decline: the panel closes, then the record's failure action.
    void OnNegative();
    bool isShowing() const { return isShowing_; }

    engine::Ref<engine::Text> bulletTxt;
    engine::Ref<engine::Text> homeTxt;
    BulletAlert bulletAlert;

    void onEnable() override;
    void onDisable() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

private:
    bool isShowing_ = false;
};

} // namespace game
