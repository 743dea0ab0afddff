// The video-advertising service: initialisation with a game id, readiness of a placement,
// showing a placement's video with a result callback, and the banner. Placements are named by
// the game ("rewardedVideo", "video", "banner").
#pragma once
#include <functional>
#include <string_view>

namespace engine {

class AdService {
public:
    // The values the game's callbacks compare with.
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
    enum class BannerPosition { BottomCenter };
    using ResultCallback = std::function<void(ShowResult)>;

    virtual ~AdService() = default;

    // Starts the service; the game does not wait for it.
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    // True once the service can show banners.
    virtual bool isInitialized() const = 0;
    // True when a video of that placement can be shown now.
    virtual bool isReady(std::string_view placement) const = 0;
    // Plays the placement's video and later, on the main thread and outside this call, calls
    // onResult (which may be empty) once; Failed when the placement was not ready.
    virtual void show(std::string_view placement, ResultCallback onResult) = 0;

    virtual void showBanner(std::string_view placement) = 0;
    virtual void setBannerPosition(BannerPosition position) = 0;
    virtual void hideBanner(bool destroy) = 0;
};

} // namespace engine
