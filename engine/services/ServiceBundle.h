// Puts together the services a running engine is given, in the one place that the window, the
// runner, tests and benchmarks all go through; the required ones are references, so none is
// left out by mistake.
#pragma once
#include <utility>

#include "engine/services/Services.h"

namespace engine {

// The services a run may go without.
struct OptionalServices {
    DeviceBridge* bridge = nullptr; // none: calls to the device runtime are dropped
    AudioDevice* audio = nullptr; // none: silent
    AdService* ads = nullptr; // none: no videos and no banner
    FrameCapture* capture = nullptr; // none: no screenshots
    ArtRasteriser* art = nullptr; // none: colliders shaped by art know only its boxes
    std::string dataFolder{}; // none: nothing is kept in a folder
    std::string notice{}; // none: nothing to tell the player at start
};

// Every service must outlive the engine it is given to.
inline Services makeServices(PreferenceStore& prefs, DebugLog& log, Reachability& reachability, UrlOpener& urls, AppServices& app,
                             OptionalServices optional = {}) {
    Services s;
    s.prefs = &prefs;
    s.log = &log;
    s.reachability = &reachability;
    s.urls = &urls;
    s.app = &app;
    s.bridge = optional.bridge;
    s.audio = optional.audio;
    s.ads = optional.ads;
    s.capture = optional.capture;
    s.art = optional.art;
    s.dataFolder = std::move(optional.dataFolder);
    s.notice = std::move(optional.notice);
    return s;
}

} // namespace engine
