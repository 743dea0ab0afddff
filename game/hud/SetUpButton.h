// The HUD of a gun scene: when the scene starts it finds the on-screen controls by their paths
// and connects each to the controller that serves it (the reload button to what reloads this
// kind of gun); every frame it shows the player's bullet stock and what the controls cannot say
// by themselves: the zoom button's symbol while zoomed, the slow-motion slider's setting, and
// the marks of slow motion and of a stock holding the gun on safe. It holds no game state.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace game {

class CameraIn;
class FireRate;
class KunMove;
class MenuScript;
class Prebacaj;
class Reload;

class SetUpButton : public engine::ComponentType<SetUpButton, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "SetUpButton";

    // --- found at start; none is set in the scene file
    engine::Ref<engine::PointerTrigger> buttonFire; // "Canvas/status/FIRE"
    engine::Ref<engine::Button> buttonReload; // "Canvas/status/Reload"
    engine::Ref<engine::Button> buttonRateFire; // "Canvas/status/rate button", where the gun has one
    engine::Ref<engine::Button> buttonZoom; // "Canvas/status/zoom lupa/zoom", where the gun zooms
    engine::Ref<engine::Text> bulletsTxt; // named "Bullet Txt"
    engine::Ref<Prebacaj> prebacaj; // tag "tr"
    engine::Ref<Reload> reload; // tag "magazin", if any
    engine::Ref<FireRate> rateOfFire; // tag "rate of fire", if any
    engine::Ref<CameraIn> cameraZoom; // on the main camera, if it has one
    engine::Ref<MenuScript> menuScript; // "Canvas/menu", if any
    engine::Ref<engine::Slider> buttonSlowMotion; // "Canvas/menu/back/slider"
    engine::Ref<engine::Toggle> buttonSmokeEffect; // "Canvas/menu/back/Smoke"
    engine::Ref<engine::Toggle> buttonVibration; // "Canvas/menu/back/Vibration"
    engine::Ref<engine::Toggle> buttonShake; // "Canvas/menu/back/Shake"
    engine::Ref<engine::Button> bOptions; // "Canvas/options"
    engine::Ref<engine::Button> buttonBack; // "Canvas/back"
    // Optional, where the scene has them: "Canvas/menu/back/slider value", "slow mark" and
    // "safe mark" under "Canvas/status", and the stocks that can hold the gun on safe.
    engine::Ref<engine::Text> sliderValueTxt;
    engine::Ref<engine::GameObject> slowMark;
    engine::Ref<engine::GameObject> safeMark;
    std::vector<engine::Ref<KunMove>> safeStocks;
    // Scene field: the zoom button's art while zoomed in ("": it keeps its own).
    std::string zoomedArt;

    // The trigger held and let go, for a scene's own control bindings.
    void pointerDown();
    void pointerUp();
    // The stock: PrefManager::BulletsStr in the store, 0 when missing.
    int GetBullets();

    void start() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    // Back to the main menu, build index 0.
    void BackButton();
    void bindReload();
    void showState();

    int shownStock_ = 0;
    std::string shownText_; // what the stock text was last set to
    std::string zoomArt_; // the zoom button's own art
    engine::Ref<engine::Renderer> zoomFace_; // the zoom button's Renderer, once found
    // The slow-motion text as last formatted, and the setting it was formatted from.
    std::string sliderShown_;
    bool sliderShownValid_ = false, sliderShownOn_ = false;
    float sliderShownValue_ = 0;
};

} // namespace game
