// The wait of one SQLite connection for a lock that another connection holds for a moment
// (the store's writer and its checkpoint thread meet each other's), up to a limit.
#pragma once
#include <chrono>

namespace engine::sqlite {

// The state of one connection's wait; give it to waitWhileBusy as its argument.
struct BusyWait {
    std::chrono::milliseconds limit;
    std::chrono::steady_clock::time_point since;
};

// A busy handler for sqlite3_busy_handler, with a BusyWait as its argument: true (go on
// waiting) until the wait has lasted limit.
int waitWhileBusy(void* wait, int count);

} // namespace engine::sqlite
