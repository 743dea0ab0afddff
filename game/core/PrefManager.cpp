/*
 * Reads and writes the bullet stock, the reward times and the level flags straight through the
 * preference store. Changing the stock is a read followed by a write of one integer key, while
 * each level has an integer key of its own. Times are stored as decimal tick text and checked
 * again when the last reward time is read, and that read may itself write.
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

engine::PreferenceStore& store() { return GameServices::prefs(); }

void storeTicks(std::string_view key, DateTime dateTime) {
    char digits[24];
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so 24 suffice and the
    // error code needs no check. to_chars adds no terminator, hence the length taken from the end
    // pointer.
    const auto end = std::to_chars(digits, digits + sizeof digits, dateTime.ticks).ptr;
    store().setString(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Only a whole decimal number within the range of date-times counts.
std::optional<DateTime> parseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // from_chars stops at the first character that is not a digit, so "12x" yields 12 but fails
    // the end test; empty or overflowing text sets the error.
    if (error != std::errc() || end != text.data() + text.size() || ticks < 0 || ticks > engine::maxTicks) return std::nullopt;
    return DateTime{ticks};
}

} // namespace

int PrefManager::GetBullets() { return store().getInt(BulletsStr, 0); }

void PrefManager::SetBullets(int Bullets) { store().setInt(BulletsStr, Bullets); }

void PrefManager::AddBullets(int Bullets) {
    // Added as unsigned because signed overflow is undefined: 2147483647 plus 1 is stored as
    // -2147483648.
    const auto sum = static_cast<std::uint32_t>(Bullets) + static_cast<std::uint32_t>(GetBullets());
    SetBullets(static_cast<std::int32_t>(sum));
}

bool PrefManager::SubStractBullets(int Bullets) {
    const int stock = GetBullets();
    // Compared in 64 bits: a 32-bit difference could wrap and pass for a large enough stock.
    if (static_cast<std::int64_t>(stock) - Bullets < 0) return false;
    SetBullets(static_cast<std::int32_t>(static_cast<std::uint32_t>(stock) - static_cast<std::uint32_t>(Bullets)));
    return true;
}

void PrefManager::CheckAndAddBulletsIfFirstTime(int Bullets) {
    if (!store().hasKey(BulletsStr)) SetBullets(Bullets);
}

DateTime PrefManager::GetLastRewardTime() {
    if (auto stored = parseTicks(store().getString(lastRewardTimeStr, ""))) return *stored;
    const DateTime now = DateTime::now();
    // Stored at once so that the next call returns this same time and not a later one.
    SetLastRewardTime(now);
    return now;
}

void PrefManager::SetLastRewardTime(DateTime dateTime) { storeTicks(lastRewardTimeStr, dateTime); }

// Goes to the "Timer" key, so GetLastRewardTime, which reads "zpn", does not see it.
void PrefManager::SetTimeAsLastReward(DateTime dateTime) { storeTicks(unlockTimeStr, dateTime); }

std::string PrefManager::levelKey(int lvlNo) { return std::string(lvlLockPrefx) + std::to_string(lvlNo); }

bool PrefManager::IsLevelLock(int lvlNo) { return store().getInt(levelKey(lvlNo), 0) == 0; }

void PrefManager::UnLockLevel(int lvlNo) { store().setInt(levelKey(lvlNo), 1); }

} // namespace game
