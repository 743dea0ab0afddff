// A clip of the animation player: keyed tracks on child paths (local position, rotation about z
// in degrees, scale, active flag, renderer enabled) and named events.
#pragma once
#include <string>
#include <vector>

#include "engine/content/FieldVisitor.h"

namespace engine {

struct AnimationKey {
    float time = 0;
    Vector3 value{};  // position or scale; rotation uses value.z as degrees
    bool on = true;   // for active and renderer tracks
    void fields(FieldVisitor& v) {
        v.field("time", time);
        v.field("value", value);
        v.field("on", on);
    }
};

struct AnimationTrack {
    std::string path;                  // child path from the player's object; "" is the object itself
    std::string property = "position"; // position, rotation, scale, active, renderer
    std::vector<AnimationKey> keys;
    void fields(FieldVisitor& v) {
        v.field("path", path);
        v.field("property", property);
        v.field("keys", keys);
    }
};

struct AnimationEvent {
    float time = 0;
    std::string method;  // called by name on the behaviours of the player's object
    void fields(FieldVisitor& v) {
        v.field("time", time);
        v.field("method", method);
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
        v.positiveField("length", length);
        v.field("loop", loop);
        v.field("tracks", tracks);
        v.field("events", events);
    }
};

} // namespace engine
