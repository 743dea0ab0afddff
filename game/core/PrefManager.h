// The game's own keys in the preference store and the reads and writes of the bullet stock,
// the time of the last timed reward and the level unlock flags. It keeps nothing in memory:
// every call asks the store of the given host, so all writers see one another's changes at once.
#pragma once
#include "game/core/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class SceneHost;
}

namespace game {

class PrefManager {
public:
    PrefManager() = delete;

    static constexpr std::string_view lvlLockPrefx = "Lvl_Lock";
    static constexpr std::string_view BulletsStr = "bullets";
    static constexpr std::string_view unlockTimeStr = "Timer";
    static constexpr std::string_view firstStatedTimeStr = "First_Time";
    static constexpr std::string_view lastRewardTimeStr = "zpn";

    static int GetBullets(engine::SceneHost& host);
    // Stored as given, negative included.
    static void SetBullets(engine::SceneHost& host, int Bullets);
    // The sum wraps around in 32 bits.
    static void AddBullets(engine::SceneHost& host, int Bullets);
    // Spends Bullets when the stock holds at least that many; otherwise stores nothing and
    // returns false.
    static bool SubStractBullets(engine::SceneHost& host, int Bullets);
    // Grants Bullets only when the store has no stock key at all (a fresh install, or after
    // everything was erased); a stock spent down to 0 stays 0.
    static void CheckAndAddBulletsIfFirstTime(engine::SceneHost& host, int Bullets);

    // The stored time of the last timed reward. When there is none, or what is stored is not a
    // tick count of a valid time, the current time is stored and returned, so the reward clock
    // starts now.
    static DateTime GetLastRewardTime(engine::SceneHost& host);
    static void SetLastRewardTime(engine::SceneHost& host, DateTime dateTime);
    static void SetTimeAsLastReward(engine::SceneHost& host, DateTime dateTime);

    // True (locked) while the level's flag is 0 or absent.
    static bool IsLevelLock(engine::SceneHost& host, int lvlNo);
    static void UnLockLevel(engine::SceneHost& host, int lvlNo);

    // "Lvl_Lock" followed by the level number in decimal.
    static std::string levelKey(int lvlNo);
};

} // namespace game
