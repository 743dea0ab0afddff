// The short reverb of the room a sound is heard in: parallel damped comb filters, whose
// feedback gives the tail its length, then all-pass filters that diffuse their echoes.
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class RoomReverb {
public:
    RoomReverb(const RoomTail& room, int sampleRate);
    // Adds the room's tail of `samples` to them in place (nothing for a room time of 0).
    void apply(std::vector<float>& samples);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float feedback = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    RoomTail room_;
    int rate_;
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

} // namespace engine
