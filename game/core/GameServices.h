// Where the game's static helpers (PrefManager, DateTime) find the preference store and the
// app's clock: the services of the running engine.
#pragma once
#include <functional>

namespace engine {
class PreferenceStore;
class AppServices;
class AdService;
class Object;
class Scene;
} // namespace engine

namespace game {

class GameServices {
public:
    GameServices() = delete;

    // Throw std::logic_error when no engine is running.
    static engine::PreferenceStore& prefs();
    static engine::AppServices& app();
    // Null when the run has no ad service.
    static engine::AdService* ads();
    // The platform's quick reachability status.
    static bool online();
    // Replaces the active scene at the end of this frame.
    static void loadScene(int buildIndex);
    // Calls `fn` after each scene load for as long as `owner` lives.
    static void onSceneLoaded(const engine::Object& owner, std::function<void(engine::Scene&)> fn);
};

} // namespace game
