// Where the game's static helpers (PrefManager, DateTime, the managers' class calls) find the
// preference store, the app's clock and the other services: the scene host their caller runs in.
#pragma once
#include <functional>

namespace engine {
class PreferenceStore;
class AppServices;
class AdService;
class Component;
class Scene;
class SceneHost;
} // namespace engine

namespace game {

class SharedDialogs;
class VideoAds;

class GameServices {
public:
    GameServices() = delete;

    static engine::PreferenceStore& prefs(engine::SceneHost& host);
    static engine::AppServices& app(engine::SceneHost& host);
    // Null when the run has no ad service.
    static engine::AdService* ads(engine::SceneHost& host);
    // The platform's quick reachability status.
    static bool online(engine::SceneHost& host);
    // Replaces the active scene at the end of this frame.
    static void loadScene(engine::SceneHost& host, int buildIndex);
    // Calls `fn` after each scene load of the owner's engine for as long as `owner` lives.
    // Throws std::logic_error when no engine runs the owner's scene.
    static void onSceneLoaded(const engine::Component& owner, std::function<void(engine::Scene&)> fn);

    // The shared dialogs and the ad manager's videos, which live in layers above this one: the
    // ui and ads registrations provide them (the providers must live as long as the program).
    // Before that, the stand-ins do nothing and answer false or null, as with no live manager.
    static void provide(const SharedDialogs& dialogs);
    static void provide(const VideoAds& ads);
    static const SharedDialogs& dialogs();
    static const VideoAds& videoAds();
};

} // namespace game
