// The menu's offer of bullets for a rewarded video: a plain panel switched on by Init.
#pragma once
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Text.h"
#include "game/ui/BulletAlert.h"
#include "game/ui/IUIInit.h"

namespace game {

class AddMoreBullets : public engine::ComponentType<AddMoreBullets, engine::Behaviour>, public IUIInit<BulletAlert> {
public:
    static constexpr std::string_view kTypeName = "AddMoreBullets";

    // Stores the record, shows "N Bullets!" and opens the panel; the callback is not used.
    void Init(BulletAlert record, std::function<void()> callback) override;
    void ShowAddMoreBulletsPanel();
    // Accept: the record's success action, a rewarded video, then the panel closes.
    void OnPositive();
    // Decline: the panel closes, then the record's failure action.
    void OnNegative();

    engine::Ref<engine::Text> bulletTxt;
    BulletAlert bulletAlert;

    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;
};

} // namespace game
