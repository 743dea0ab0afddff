// A sound described in the content and synthesised at load time by the backend: a noise
// burst, click or metallic transient under an envelope. Only the name and length matter to
// the game's logic.
#pragma once
#include <span>
#include <string>

#include "engine/content/FieldVisitor.h"

namespace engine {

// How a clip is synthesised.
enum class ClipKind { noise, click, metal, tone };

inline std::span<const EnumValueName> enumNames(ClipKind) {
    static constexpr EnumValueName names[] = {{"noise", static_cast<int>(ClipKind::noise)},
                                              {"click", static_cast<int>(ClipKind::click)},
                                              {"metal", static_cast<int>(ClipKind::metal)},
                                              {"tone", static_cast<int>(ClipKind::tone)}};
    return names;
}

struct AudioClip {
    std::string name;
    ClipKind kind = ClipKind::noise;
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
