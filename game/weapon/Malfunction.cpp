/*
 * Looks malfunction kinds up by word, gives the words shown for them, and draws the random numbers
 * that decide them. The generator lives only for one draw: the caller's number seeds it and takes
 * back its output, so equal states give equal sequences.
 */
#include "game/weapon/Malfunction.h"

#include <random>

namespace game {

// "none" is refused like an unknown word: both give nullopt.
std::optional<MalfunctionKind> malfunctionNamed(std::string_view word) {
    for (const engine::EnumValueName& n : enumNames(MalfunctionKind::None))
        if (n.text == word && n.value != 0) return static_cast<MalfunctionKind>(n.value);
    return std::nullopt;
}

std::string_view malfunctionWords(MalfunctionKind kind) {
    switch (kind) {
    case MalfunctionKind::Feed: return "failure to feed";
    case MalfunctionKind::Stovepipe: return "stovepipe";
    case MalfunctionKind::DoubleFeed: return "double feed";
    case MalfunctionKind::Dud: return "dud";
    case MalfunctionKind::None: break;
    }
    return "";
}

double MalfunctionDice::draw(std::int32_t& state) {
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(seeded(state)));
    const std::minstd_rand::result_type x = generator();
    state = static_cast<std::int32_t>(x);
    // From state 1, x is 48271, so the result is 48270 / 2147483646, about 0.0000225.
    return static_cast<double>(x - std::minstd_rand::min()) /
           static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min() + 1);
}

std::int32_t MalfunctionDice::seeded(std::int64_t seed) {
    constexpr std::int64_t m = 2147483647; // minstd_rand's modulus
    std::int64_t s = seed % m;
    // The remainder keeps the sign of the seed: -1 becomes 2147483646.
    if (s < 0) s += m;
    return static_cast<std::int32_t>(s == 0 ? 1 : s);
}

} // namespace game
