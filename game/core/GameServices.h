// Where the game's static helpers (PrefManager, DateTime) find the preference store and the
// app's clock. Whoever starts the game installs them before any game code runs.
#pragma once

namespace engine {
class PreferenceStore;
class AppServices;
} // namespace engine

namespace game {

class GameServices {
public:
    GameServices() = delete;

    // Throw std::logic_error when nothing has been installed.
    static engine::PreferenceStore& prefs();
    static engine::AppServices& app();

    // Neither is owned; both must outlive their use. Null uninstalls.
    static void install(engine::PreferenceStore* prefs, engine::AppServices* app);
};

} // namespace game
