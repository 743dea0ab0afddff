#include "engine/prefs/BusyWait.h"

#include <thread>

namespace engine::sqlite {

// The writer and the checkpoint each take a lock of the log for a moment (the checkpoint also
// when it finds the log's index being rewritten under it); without a busy handler SQLite fails
// the other one at once with "database is locked". Poll finely, as such a lock lasts
// microseconds, and give up only after the whole wait.
int waitWhileBusy(void* wait, int count) {
    auto& busy = *static_cast<BusyWait*>(wait);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) busy.since = now;
    else if (now - busy.since >= busy.limit) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(count < 50 ? 20 : 1000));
    return 1;
}

} // namespace engine::sqlite
