#include "app/runner/RunnerServices.h"

#include "app/Backend.h"
#include "engine/services/ServiceBundle.h"

namespace app {

RunnerServices::RunnerServices(engine::PreferenceStore& store, std::ostream& err, const EventHook& onEvent)
    : log(err),
      prefs(store, onEvent),
      urls(urlsBase, onEvent),
      app(appBase, onEvent),
      bridge(bridgeBase, onEvent),
      ads(onEvent) {}

engine::Services RunnerServices::services(std::string dataFolder, engine::ArtRasteriser* art) {
    return engine::makeServices(prefs, log, reachability, urls, app,
                                {.bridge = &bridge,
                                 .ads = &ads,
                                 .capture = &backendFrameCapture(),
                                 .art = art ? art : &backendArtMasks(),
                                 .dataFolder = std::move(dataFolder)});
}

} // namespace app
