// The main menu's scene loader: it launches a gun scene when the player has bullets and
// otherwise opens the out-of-bullets offer or a no-internet notice, and it quits the app on the
// back key (where the app can quit; elsewhere the menu shows no QUIT).
#pragma once
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

namespace game {

class StartSceneCS : public engine::ComponentType<StartSceneCS, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "StartSceneCS";
    // The menu's quit button, hidden where the app cannot quit.
    static constexpr std::string_view kQuitButton = "Quit";

    // Set in the scene; nothing uses it.
    engine::Ref<engine::Animation> dialogAnimation;

    // Loads the gun scene of build index `count`, or opens the offer or the notice.
    void myLoadLevel(int count);
    void transfermyLoadLevel(int count) { myLoadLevel(count); }
    void AppQuit();

    void start() override;
    void update() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;
};

} // namespace game
