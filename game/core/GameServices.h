// Where the game's static helpers (PrefManager, DateTime) find the preference store and the
// app's clock: the services of the running engine.
#pragma once

namespace engine {
class PreferenceStore;
class AppServices;
} // namespace engine

namespace game {

class GameServices {
public:
    GameServices() = delete;

    // Throw std::logic_error when no engine is running.
    static engine::PreferenceStore& prefs();
    static engine::AppServices& app();
};

} // namespace game
