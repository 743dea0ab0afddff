/*
 * Picks the content folder; an environment variable set to nothing counts as unset.
 */
#include "app/runner/ContentRoot.h"

#include <cstdlib>

namespace app {

std::filesystem::path contentRoot() {
    if (const char* env = std::getenv("SLIDELOCK_CONTENT_DIR"); env && *env) return env;
    return SLIDELOCK_CONTENT_DIR;
}

} // namespace app
