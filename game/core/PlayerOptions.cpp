/*
 * Keeps the player's options as choice numbers in the host's preference store and turns them into
 * the factors other parts apply. Reads go through choice, which checks the range, before a table
 * of factors is indexed; setChoice also moves the change count, which the whole class shares.
 */
#include "game/core/PlayerOptions.h"

#include "engine/core/FieldVisitor.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneHost.h"

namespace game {

namespace {
constexpr PlayerOptions::Option kAll[] = {
    PlayerOptions::kFlash,     PlayerOptions::kMotion,     PlayerOptions::kEffectsVolume, PlayerOptions::kInterfaceVolume,
    PlayerOptions::kVibration, PlayerOptions::kLeftHanded, PlayerOptions::kTextSize,      PlayerOptions::kGripSafety};
// Choice numbers index these tables, so each needs as many entries, in the same order, as the
// options that read it have choices.
constexpr float kLevels[] = {1.0f, 0.35f, 0.0f}; // full, low, off
constexpr float kVolumes[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
constexpr float kVibrations[] = {2.0f, 1.0f, 0.0f}; // strong, normal, off
} // namespace

std::span<const PlayerOptions::Option> PlayerOptions::all() { return kAll; }

const PlayerOptions::Option* PlayerOptions::find(std::string_view key) {
    for (const Option& o : kAll)
        if (o.key == key) return &o;
    return nullptr;
}

int PlayerOptions::choice(engine::SceneHost& host, const Option& option) {
    const int c = host.prefs().getInt(option.key, option.defaultChoice);
    // An out-of-range value becomes the default: 7 stored for kVibration gives 1, hence a factor
    // of 1.0. The accessors index their tables without a check and rely on this.
    return c >= 0 && c < option.choices ? c : option.defaultChoice;
}

void PlayerOptions::setChoice(engine::SceneHost& host, const Option& option, int c) {
    // Stored unchecked, since choice tests the range on reading; the count moves even when the
    // value stays the same.
    host.prefs().setInt(option.key, c);
    ++changes_;
}

float PlayerOptions::flashScale(engine::SceneHost& host) { return kLevels[choice(host, kFlash)]; }
float PlayerOptions::motionScale(engine::SceneHost& host) { return kLevels[choice(host, kMotion)]; }
float PlayerOptions::effectsVolume(engine::SceneHost& host) { return kVolumes[choice(host, kEffectsVolume)]; }
float PlayerOptions::interfaceVolume(engine::SceneHost& host) { return kVolumes[choice(host, kInterfaceVolume)]; }
float PlayerOptions::vibrationScale(engine::SceneHost& host) { return kVibrations[choice(host, kVibration)]; }
bool PlayerOptions::leftHanded(engine::SceneHost& host) { return choice(host, kLeftHanded) == 1; }
float PlayerOptions::textScale(engine::SceneHost& host) { return choice(host, kTextSize) == 1 ? kLargeText : 1.0f; }

void PlayerOptions::classFields(engine::FieldVisitor& v) { v.field("changes_", changes_); }

} // namespace game
