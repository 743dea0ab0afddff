/*
 * Keeps accepted URLs in order, duplicates included; a refused one is logged if possible, never
 * kept.
 */
#include "engine/services/RecordingUrlOpener.h"

#include "engine/services/UrlPolicy.h"

namespace engine {

bool RecordingUrlOpener::open(std::string_view url) {
    if (!isOpenableUrl(url)) {
        if (log_) log_->log(refusedUrlLine(url));
        return false;
    }
    opened_.emplace_back(url);
    return true;
}

} // namespace engine
