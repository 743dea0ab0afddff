// The values of Prebacaj's `modeOfFire` and `SetModeOfFire` and of FireRate's `setMode`: plain ints,
// since scene files and the runner's `set` write these numbers.
#pragma once

namespace game {

struct ModeOfFire {
    static constexpr int Safe = 1; // the selector on LOCK: a pull only clicks
    static constexpr int Single = 2; // SEMI: one shot a pull
    static constexpr int Automatic = 3; // AUTO: fires while the trigger is held
    static constexpr int Burst = 4; // BURST: three shots at the cyclic rate a pull, however long it is held
};

} // namespace game
