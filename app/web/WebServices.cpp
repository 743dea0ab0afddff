#include "app/web/WebServices.h"

#include <emscripten.h>

#include <string>

#include "app/web/BrowserLinks.h"
#include "engine/core/DebugLog.h"
#include "engine/services/UrlPolicy.h"

namespace {

// clang-format off
EM_JS(int, jsOnline, (), { return navigator.onLine ? 1 : 0; });

// noopener: the game's page must not be reachable from the opened one.
// noopener: the opened page must not reach back into the game's. With it the call returns null
// even when the tab opened, so only a throw counts as a failure.
EM_JS(int, jsOpenTab, (const char* url), {
    try { window.open(UTF8ToString(url), "_blank", "noopener"); return 1; } catch (e) { return 0; }
});

EM_JS(void, jsVibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

// The copy itself is the page's (web-pre.js), which also runs it when the page is hidden.
EM_JS(void, jsSync, (), { Module.slidelockSync(); });

EM_JS(int, jsAcceleration, (float* out), {
    var a = Module.slidelockMotion;
    if (!a) return 0;
    HEAPF32[out >> 2] = a[0];
    HEAPF32[(out >> 2) + 1] = a[1];
    HEAPF32[(out >> 2) + 2] = a[2];
    return 1;
});
// clang-format on

} // namespace

namespace app::web {

bool WebReachability::online() const { return jsOnline() != 0; }

bool WebUrlOpener::open(std::string_view url) {
    if (!engine::isOpenableUrl(url)) {
        if (log_) log_->log(engine::refusedUrlLine(url));
        return false;
    }
    const std::string page = browserUrl(url);
    if (page.empty()) {
        if (log_) log_->log("no page a browser can show for " + engine::printableUrl(url));
        return false;
    }
    if (jsOpenTab(page.c_str()) == 0) {
        if (log_) log_->log("the browser did not open " + engine::printableUrl(page));
        return false;
    }
    return true;
}

void vibrate(std::int64_t ms) { jsVibrate(static_cast<int>(ms)); }

void syncData() { jsSync(); }

bool deviceAcceleration(float& x, float& y, float& z) {
    float a[3];
    if (!jsAcceleration(a)) return false;
    x = a[0];
    y = a[1];
    z = a[2];
    return true;
}

} // namespace app::web
