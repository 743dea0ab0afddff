/*
 * Adds the UI component types to the registry it is given, then hands the shared dialogs to
 * GameServices, so that one call sets up both.
 */
#include "game/ui/registerUi.h"

#include "game/core/GameServices.h"
#include "game/ui/AddMoreBullets.h"
#include "game/ui/BulletAlertPannelScript.h"
#include "game/ui/CarouselSwipe.h"
#include "game/ui/GunSelection.h"
#include "game/ui/LateCall.h"
#include "game/ui/PopUpPanel.h"
#include "game/ui/RewardPannelScript.h"
#include "game/ui/SharedUIDialogs.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/ShowHidable.h"
#include "game/ui/UIManagerForMainScene.h"
#include "game/ui/UiSound.h"

namespace game {

void registerUi(engine::ComponentRegistry& registry) {
    registry.add<ShowHidable>();
    registry.add<PopUpPanel>();
    registry.add<LateCall>();
    registry.add<AddMoreBullets>();
    registry.add<BulletAlertPannelScript>();
    registry.add<RewardPannelScript>();
    registry.add<SharedUIManager>();
    registry.add<GunSelection>();
    registry.add<CarouselSwipe>();
    registry.add<UIManagerForMainScene>();
    registry.add<UiSound>();
    // The dialogs are provided as a service and not added as a component type, so they go to
    // GameServices instead of the registry.
    GameServices::provide(sharedUIDialogs());
}

} // namespace game
