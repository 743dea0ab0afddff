// A sound described in the content and synthesised at load time by the backend: a noise
// burst, click or metallic transient under an envelope. Only the name and length matter to
// the game's logic.
#pragma once
#include <string>

#include "engine/content/FieldVisitor.h"

namespace engine {

struct AudioClip {
    std::string name;
    std::string kind = "noise";  // noise, click, metal, tone
    float duration = 0.2f;       // seconds
    float frequency = 1000.0f;   // Hz, the transient's or tone's main frequency
    float attack = 0.002f;       // seconds
    float decay = 0.15f;         // seconds of exponential fall
    float gain = 1.0f;

    void fields(FieldVisitor& v) {
        v.field("name", name);
        v.field("kind", kind);
        v.field("duration", duration);
        v.field("frequency", frequency);
        v.field("attack", attack);
        v.field("decay", decay);
        v.field("gain", gain);
    }
};

} // namespace engine
