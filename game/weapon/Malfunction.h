// What a shot can end in when the gun does not simply fire (a round that fails to feed, a case
// caught in the port, two rounds at the chamber, a dud), and the weapon's record of the one it is in.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

enum class MalfunctionKind : int { None = 0, Feed = 1, Stovepipe = 2, DoubleFeed = 3, Dud = 4 };

// The runner's words for them (`malfunction stovepipe`), and what a field of this kind reads as.
inline std::span<const engine::EnumValueName> enumNames(MalfunctionKind) {
    static constexpr engine::EnumValueName names[] = {{"none", 0}, {"feed", 1}, {"stovepipe", 2}, {"doublefeed", 3}, {"dud", 4}};
    return names;
}

std::optional<MalfunctionKind> malfunctionNamed(std::string_view word);
// The condition readout's words: "failure to feed", "stovepipe", "double feed", "dud".
std::string_view malfunctionWords(MalfunctionKind kind);

// The one source of the malfunction draws: std::minstd_rand, whose whole state is one number,
// kept class-wide on the weapon (`Prebacaj.malfunctionDice`) so that a seed makes a run repeatable.
struct MalfunctionDice {
    // Uniform in [0, 1); moves the state on by one draw.
    static double draw(std::int32_t& state);
    // A state the generator accepts: minstd_rand takes 1 to 2^31 - 2, and a seed of 0 reads as 1.
    static std::int32_t seeded(std::int64_t seed);
};

// On the weapon controller (`Prebacaj.malfunction`): how likely a shot is to malfunction, the
// malfunction the gun is in, the one the next shot is made to end in, and the drawn parts.
struct Malfunction {
    // Per shot while the option is on; written per gun by the scene generator.
    float chance = 0;
    MalfunctionKind now = MalfunctionKind::None;
    MalfunctionKind next = MalfunctionKind::None; // forced: the next shot that can end in it does
    bool enabled = false; // the "Malfunctions" option
    // Drawn while the gun is in one, where the scene has them: the case upright in the port, the
    // two rounds at the chamber (under "parts/pivot", found at start).
    engine::Ref<engine::GameObject> stovepipeCase;
    engine::Ref<engine::GameObject> doubleFeedRounds;

    void fields(engine::FieldVisitor& v) {
        v.field("chance", chance);
        v.field("now", now);
        v.field("next", next);
        v.field("enabled", enabled);
        v.field("stovepipeCase", stovepipeCase);
        v.field("doubleFeedRounds", doubleFeedRounds);
    }
};

} // namespace game
