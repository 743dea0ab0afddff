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
    auto it = ready_.find(placement);
    return it == ready_.end() || it->second;
}

void LocalAdProvider::setReady(std::string_view placement, bool ready) {
    auto it = ready_.find(placement);
    if (it == ready_.end()) ready_.emplace(std::string(placement), ready);
    else it->second = ready;
}

void LocalAdProvider::show(std::string_view placement, ResultCallback onResult) {
    ShowResult result = ShowResult::Failed;
    if (isReady(placement)) {
        ++videosShown_;
        result = ShowResult::Finished;
        if (!results_.empty()) {
            result = results_.front();
            results_.pop_front();
        }
    }
    pending_.push_back({std::string(placement), result, std::move(onResult)});
}

int LocalAdProvider::deliverResults() {
    // A callback may show the next video: that one waits for the next delivery.
    std::vector<Pending> due = std::move(pending_);
    pending_.clear();
    for (Pending& p : due) {
        report(TraceEvent{0, "ad", {}}
                   .with("call", std::string("show"))
                   .with("placement", p.placement)
                   .with("result", std::string(resultName(p.result))));
        if (p.callback) p.callback(p.result);
    }
    return static_cast<int>(due.size());
}

void LocalAdProvider::showBanner(std::string_view placement) {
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
