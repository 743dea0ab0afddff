// The local test provider of the video-advertising service: no network and no SDK. A shown
// placement plays a local video of its own, a countdown of `videoSeconds()` that the engine
// draws full-screen over the game (with a skip button for "video"), and the banner is a strip at
// the bottom of the screen (engine/loop/LocalAdScreen.h). Whether initialisation succeeds,
// which placements are ready and how the next videos end are set by the runner or a test; each
// call the game makes is reported as an "ad" event. A platform's real service plugs in behind
// the same AdService interface.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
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
    // Starts the placement's video. It ends as the first queued result says (Finished when none
    // is queued): finished when its countdown has run out, skipped or failed at once; the skip
    // button of a "video" ends it skipped. A placement that is not ready, or a show while another
    // video plays, fails without a video. Results are handed over by deliverResults().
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

    // How long a video's countdown runs (default 5 s); not below 0.
    void setVideoSeconds(float seconds) { videoSeconds_ = seconds > 0 ? seconds : 0; }
    float videoSeconds() const { return videoSeconds_; }

    // Calls the callbacks of the videos that have ended, in order, and returns how many there
    // were. The engine calls it once a frame after advancing the video, and the runner before
    // each frame, so a result never arrives inside the game's own call.
    int deliverResults();

    // --- the video on screen
    struct Video {
        std::string placement;
        double elapsed = 0; // seconds played
        float seconds = 0;
        bool skippable = false; // the skip button shows
        ShowResult ending = ShowResult::Finished;
        ResultCallback callback;
    };
    // The video playing now, or null.
    const Video* playing() const { return video_ ? &*video_ : nullptr; }
    // Moves the playing video on by a frame's time; ends it when its countdown has run out or
    // its queued result is not Finished.
    void advance(float deltaTime);
    // The skip button: ends a skippable video as skipped; false when there is none to skip.
    bool skip();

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
    std::optional<Video> video_;
    float videoSeconds_ = 5;
    void end(ShowResult result);
    bool bannerShown_ = false;
    int videosShown_ = 0;
};

} // namespace engine
