/*
 * Builds the services of a headless run, wrapping some of them so that they report to one event
 * hook, and bundles them for the engine.
 */
#include "app/runner/RunnerServices.h"

#include "engine/services/ServiceBundle.h"

namespace app {

// The bases are declared ahead of their wrappers in the struct, so they are constructed before a
// wrapper receives them.
RunnerServices::RunnerServices(engine::PreferenceStore& store, std::ostream& err, const EventHook& onEvent)
    : log(err),
      prefs(store, onEvent),
      urls(urlsBase, onEvent),
      app(appBase, onEvent),
      bridge(bridgeBase, onEvent),
      ads(onEvent) {}

engine::Services RunnerServices::services(std::string dataFolder, engine::ArtRasteriser* art, engine::FrameCapture* capture) {
    return engine::makeServices(
        prefs, log, reachability, urls, app,
        {.bridge = &bridge, .ads = &ads, .capture = capture, .art = art, .dataFolder = std::move(dataFolder)});
}

} // namespace app
