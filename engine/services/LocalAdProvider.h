// The local test provider of the video-advertising service: no network and no SDK. Whether
// initialisation succeeds, which placements are ready and how the next videos end are set by
// the runner or a test; each call the game makes is reported as an "ad" event.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/services/AdService.h"

namespace engine {

class LocalAdProvider final : public AdService {
public:
    // Receives one event per call (initialize, show with its result, banner calls); the
    // readiness queries the game polls every frame are not reported. May be empty.
    using EventHook = std::function<void(TraceEvent)>;

    explicit LocalAdProvider(EventHook onEvent = {}) : onEvent_(std::move(onEvent)) {}

    void initialize(std::string_view gameId, bool testMode) override;
    // True after initialize while initialisation is set to succeed.
    bool isInitialized() const override { return initializeCalled_ && initializes_; }
    // Initialised and the placement not set to unready (every placement starts ready).
    bool isReady(std::string_view placement) const override;
    // The result is the first queued one (Finished when none is queued), or Failed when the
    // placement is not ready; it is handed over by deliverResults().
    void show(std::string_view placement, ResultCallback onResult) override;
    void showBanner(std::string_view placement) override;
    void setBannerPosition(BannerPosition position) override;
    void hideBanner(bool destroy) override;

    // --- what the runner and tests set
    // Whether initialisation succeeds (default yes); takes effect at once when the game has
    // already asked, as a service that comes up late would.
    void setInitializes(bool on) { initializes_ = on; }
    void setReady(std::string_view placement, bool ready);
    // The result of the next video not yet shown; results queue up in order.
    void queueResult(ShowResult result) { results_.push_back(result); }

    // Calls the callbacks of the videos shown so far, in order, and returns how many there
    // were. The runner calls it before each frame, so a result arrives in the frame after the
    // show, never inside the game's own call.
    int deliverResults();

    // --- what the game did
    const std::string& gameId() const { return gameId_; }
    bool bannerShown() const { return bannerShown_; }
    int videosShown() const { return videosShown_; }

    static const char* resultName(ShowResult result);

private:
    struct Pending {
        std::string placement;
        ShowResult result;
        ResultCallback callback;
    };
    void report(TraceEvent event) const {
        if (onEvent_) onEvent_(std::move(event));
    }

    EventHook onEvent_;
    bool initializes_ = true;
    bool initializeCalled_ = false;
    std::string gameId_;
    std::map<std::string, bool, std::less<>> ready_;
    std::deque<ShowResult> results_;
    std::vector<Pending> pending_;
    bool bannerShown_ = false;
    int videosShown_ = 0;
};

} // namespace engine
