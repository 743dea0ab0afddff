/*
 * Plays at most one video at a time and keeps its ending apart from the delivery of its result.
 * show either starts the video or queues a failure, advance and skip finish it through end, and
 * deliverResults later reports the queued results and runs their callbacks.
 */
#include "engine/services/LocalAdProvider.h"

namespace engine {

const char* LocalAdProvider::resultName(ShowResult result) {
    switch (result) {
    case ShowResult::Finished: return "finished";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Failed: return "failed";
    }
    return "unknown";
}

void LocalAdProvider::initialize(std::string_view gameId, bool testMode) {
    initializeCalled_ = true;
    gameId_ = std::string(gameId);
    report(TraceEvent{0, "ad", {}}
               .with("call", std::string("initialize"))
               .with("gameId", gameId_)
               .with("testMode", testMode)
               .with("initialized", initializes_));
}

bool LocalAdProvider::isReady(std::string_view placement) const {
    if (!isInitialized()) return false;
    // A placement missing from the map counts as ready, so only a setReady(placement, false) makes
    // it unready.
    auto it = ready_.find(placement);
    return it == ready_.end() || it->second;
}

void LocalAdProvider::setReady(std::string_view placement, bool ready) {
    auto it = ready_.find(placement);
    if (it == ready_.end()) ready_.emplace(std::string(placement), ready);
    else it->second = ready;
}

void LocalAdProvider::show(std::string_view placement, ResultCallback onResult) {
    // A show that fails here leaves results_ alone, so a queued result waits for the next video
    // that does start.
    if (!isReady(placement) || video_) {
        pending_.push_back({std::string(placement), ShowResult::Failed, std::move(onResult)});
        return;
    }
    ++videosShown_;
    Video v;
    v.placement = std::string(placement);
    // The length is copied, so a later setVideoSeconds does not change a video already playing.
    v.seconds = videoSeconds_;
    v.skippable = placement == "video";
    if (!results_.empty()) {
        v.ending = results_.front();
        results_.pop_front();
    }
    v.callback = std::move(onResult);
    video_ = std::move(v);
}

// Needs a playing video, which both callers check first. The callback is moved out before reset
// destroys the video.
void LocalAdProvider::end(ShowResult result) {
    pending_.push_back({video_->placement, result, std::move(video_->callback)});
    video_.reset();
}

void LocalAdProvider::advance(float deltaTime) {
    if (!video_) return;
    if (video_->ending != ShowResult::Finished) {
        end(video_->ending);
        return;
    }
    // A negative frame time counts as 0. With a length of 0 s the video ends on its first advance,
    // even when no time has passed.
    video_->elapsed += deltaTime > 0 ? static_cast<double>(deltaTime) : 0.0;
    // The same tolerance as the engine's waits: 300 frames of 1/60 s do play a 5 s video.
    if (video_->elapsed + 1e-6 >= static_cast<double>(video_->seconds)) end(ShowResult::Finished);
}

bool LocalAdProvider::skip() {
    if (!video_ || !video_->skippable) return false;
    end(ShowResult::Skipped);
    return true;
}

int LocalAdProvider::deliverResults() {
    // A callback may show the next video: that one waits for the next delivery.
    std::vector<Pending> due = std::move(pending_);
    pending_.clear();
    // A callback that calls show can append to pending_, never to due, so this loop's vector does
    // not change while it is walked.
    for (Pending& p : due) {
        // Reported before the callback runs, so the event comes ahead of those the callback
        // causes.
        report(TraceEvent{0, "ad", {}}
                   .with("call", std::string("show"))
                   .with("placement", p.placement)
                   .with("result", std::string(resultName(p.result))));
        if (p.callback) p.callback(p.result);
    }
    return static_cast<int>(due.size());
}

void LocalAdProvider::showBanner(std::string_view placement) {
    // Before initialisation the flag keeps its value, and the event reports that value.
    if (isInitialized()) bannerShown_ = true;
    report(TraceEvent{0, "ad", {}}
               .with("call", std::string("bannerShow"))
               .with("placement", std::string(placement))
               .with("shown", bannerShown_));
}

void LocalAdProvider::setBannerPosition(BannerPosition) {
    report(TraceEvent{0, "ad", {}}.with("call", std::string("bannerPosition")).with("position", std::string("bottomCenter")));
}

void LocalAdProvider::hideBanner(bool destroy) {
    bannerShown_ = false;
    report(TraceEvent{0, "ad", {}}.with("call", std::string("bannerHide")).with("destroy", destroy));
}

} // namespace engine
