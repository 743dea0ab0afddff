// The services of the game in a web page: an app that cannot quit (the browser's back leaves the
// page), reachability from the browser's online state, links opened in a new tab, vibration through the page's vibrate call, and the data folder kept in
// IndexedDB (the page mounts it; syncData copies what changed there).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/DesktopAppServices.h"
#include "engine/services/Services.h"

namespace engine {
class DebugLog;
}

namespace app::web {

// Where the page mounts its IndexedDB folder (web-pre.js); the store lives in a folder below it.
inline constexpr const char* kDataMount = "/data";

// The desktop's package identifier and clock; no quit, which a page cannot do.
class WebAppServices final : public engine::AppServices {
public:
    std::string packageIdentifier() const override { return inner_.packageIdentifier(); }
    void quit() override {}
    bool quitRequested() const override { return false; }
    bool canQuit() const override { return false; }
    std::int64_t localTicks() const override { return inner_.localTicks(); }

private:
    engine::DesktopAppServices inner_;
};

class WebReachability final : public engine::Reachability {
public:
    // navigator.onLine: false only when the browser knows it has no network.
    bool online() const override;
};

class WebUrlOpener final : public engine::UrlOpener {
public:
    explicit WebUrlOpener(engine::DebugLog* log) : log_(log) {}
    // Opens an http or https URL in a new tab, a market URL as the store's web page
    // (BrowserLinks.h); false with a log line when the URL is refused, has no such page, or the
    // browser blocked the tab.
    bool open(std::string_view url) override;

private:
    engine::DebugLog* log_;
};

// A vibration of ms milliseconds where the browser can (not on every phone).
void vibrate(std::int64_t ms);

// Starts copying the data folder to IndexedDB unless a copy is under way; a copy asked for
// meanwhile runs when that one ends. Writes have reached the browser's storage when the copy
// that started after them has ended.
void syncData();

// The device's acceleration in g along the screen's axes (x right, y up, z out of the screen,
// as the game reads it), and whether the browser has reported one.
bool deviceAcceleration(float& x, float& y, float& z);

} // namespace app::web
