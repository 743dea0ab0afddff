// A clip of the animation player: keyed tracks on child paths (local position, rotation about z
// in degrees, scale, active flag, renderer enabled) and named events.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodVisitor.h"

namespace engine {

// What a track keys on its target.
enum class TrackProperty { Position, Rotation, Scale, Active, Renderer };

inline std::span<const EnumValueName> enumNames(TrackProperty) {
    static constexpr EnumValueName names[] = {{"position", static_cast<int>(TrackProperty::Position)},
                                              {"rotation", static_cast<int>(TrackProperty::Rotation)},
                                              {"scale", static_cast<int>(TrackProperty::Scale)},
                                              {"active", static_cast<int>(TrackProperty::Active)},
                                              {"renderer", static_cast<int>(TrackProperty::Renderer)}};
    return names;
}

struct AnimationKey {
    float time = 0;
    Vector3 value{}; // position or scale; rotation uses value.z as degrees
    bool on = true; // for active and renderer tracks
    void fields(FieldVisitor& v) {
        v.field("time", time);
        v.field("value", value);
        v.field("on", on);
    }
};

struct AnimationTrack {
    std::string path; // child path from the player's object; "" is the object itself
    TrackProperty property = TrackProperty::Position;
    std::vector<AnimationKey> keys;
    void fields(FieldVisitor& v) {
        v.field("path", path);
        v.field("property", property);
        v.field("keys", keys);
    }
};

struct AnimationEvent {
    float time = 0;
    std::string method; // a method of the behaviours of the player's object
    std::vector<BoundMethod> bound{}; // every behaviour there that has it; set at load
    void fields(FieldVisitor& v) {
        v.field("time", time);
        MethodField m{method, nullptr, true, false, bound};
        v.methodField("method", m);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    void fields(FieldVisitor& v) {
        v.field("name", name);
        v.field("length", length, Range::aboveZero());
        v.field("loop", loop);
        v.field("tracks", tracks);
        v.field("events", events);
    }
};

} // namespace engine
