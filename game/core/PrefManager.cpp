/*
 * Keeps the bullet stock, reward times and level flags as single entries in the host's preference
 * store, reached through GameServices. Counts and flags are integers; times are tick counts
 * written as decimal text and checked when read. A missing entry reads as 0 bullets or a locked
 * level, while a missing reward time is filled in by the read itself.
 */
#include "game/core/PrefManager.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Ticks.h"
#include "game/core/GameServices.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace game {

namespace {

engine::PreferenceStore& store(engine::SceneHost& host) { return GameServices::prefs(host); }

void storeTicks(engine::SceneHost& host, std::string_view key, DateTime dateTime) {
    char digits[24];
    // A signed 64-bit number takes at most 20 characters, so the buffer has room. to_chars adds no
    // terminator, hence the length from the end pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, dateTime.ticks).ptr;
    store(host).setString(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Only a whole decimal number within the range of date-times counts.
std::optional<DateTime> parseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be used up, so "12a" is refused, as are an empty text and a number too
    // large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || ticks < 0 || ticks > engine::maxTicks) return std::nullopt;
    return DateTime{ticks};
}

} // namespace

int PrefManager::GetBullets(engine::SceneHost& host) { return store(host).getInt(BulletsStr, 0); }

void PrefManager::SetBullets(engine::SceneHost& host, int Bullets) { store(host).setInt(BulletsStr, Bullets); }

void PrefManager::AddBullets(engine::SceneHost& host, int Bullets) {
    // Unsigned because signed overflow is undefined: 2147483647 plus 1 becomes -2147483648.
    const auto sum = static_cast<std::uint32_t>(Bullets) + static_cast<std::uint32_t>(GetBullets(host));
    SetBullets(host, static_cast<std::int32_t>(sum));
}

bool PrefManager::SubStractBullets(engine::SceneHost& host, int Bullets) {
    const int stock = GetBullets(host);
    // Compared in 64 bits: a 32-bit difference could wrap and pass for a large enough stock.
    if (static_cast<std::int64_t>(stock) - Bullets < 0) return false;
    // Only a negative amount, which adds to the stock, can leave the int range here; it then wraps
    // as in AddBullets.
    SetBullets(host, static_cast<std::int32_t>(static_cast<std::uint32_t>(stock) - static_cast<std::uint32_t>(Bullets)));
    return true;
}

void PrefManager::CheckAndAddBulletsIfFirstTime(engine::SceneHost& host, int Bullets) {
    if (!store(host).hasKey(BulletsStr)) SetBullets(host, Bullets);
}

DateTime PrefManager::GetLastRewardTime(engine::SceneHost& host) {
    if (auto stored = parseTicks(store(host).getString(lastRewardTimeStr, ""))) return *stored;
    const DateTime now = DateTime::now(host);
    // Stored at once, so the next call returns this same time and not a later one.
    SetLastRewardTime(host, now);
    return now;
}

void PrefManager::SetLastRewardTime(engine::SceneHost& host, DateTime dateTime) { storeTicks(host, lastRewardTimeStr, dateTime); }

// Writes a key of its own that GetLastRewardTime does not read, so the reward clock stays where it
// is.
void PrefManager::SetTimeAsLastReward(engine::SceneHost& host, DateTime dateTime) { storeTicks(host, unlockTimeStr, dateTime); }

std::string PrefManager::levelKey(int lvlNo) { return std::string(lvlLockPrefx) + std::to_string(lvlNo); }

bool PrefManager::IsLevelLock(engine::SceneHost& host, int lvlNo) { return store(host).getInt(levelKey(lvlNo), 0) == 0; }

void PrefManager::UnLockLevel(engine::SceneHost& host, int lvlNo) { store(host).setInt(levelKey(lvlNo), 1); }

} // namespace game
