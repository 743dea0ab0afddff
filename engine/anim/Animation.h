// The animation player: named clips, each with a state (time, speed, length). Playing a clip
// stops the others; a clip that runs out stops and rewinds. Plays are traced as "clip".
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Animation;
class GameObject;
class Renderer;

class AnimationState {
public:
    const std::string& name() const { return name_; }
    float time() const { return time_; }
    // Moves the clip to a time and shows its pose there.
    void setTime(float t);
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float length() const;
    bool playing() const { return playing_; }

private:
    friend class Animation;
    Animation* owner_ = nullptr;
    std::size_t clip_ = 0;
    std::string name_;
    float time_ = 0;
    float speed_ = 1;
    bool playing_ = false;
};

class Animation : public ComponentType<Animation> {
public:
    static constexpr std::string_view kTypeName = "Animation";
    // A looping clip fires the events of at most this many whole laps in one frame.
    static constexpr int kMaxEventLapsPerFrame = 64;

    Animation() = default;
    Animation(const Animation& o);
    Animation& operator=(const Animation&) = delete;

    std::vector<AnimationClip> clips;

    // False when there is no clip of that name.
    bool play(std::string_view clip);
    void stop();
    bool isPlaying() const;
    bool isPlaying(std::string_view clip) const;
    // The state of a clip, or null when there is none.
    AnimationState* state(std::string_view clip);
    const AnimationClip* clip(std::string_view name) const;

    bool advancesWithTime() const override { return true; }
    void advance(float dt) override;
    void fields(FieldVisitor& v) override;

private:
    friend class AnimationState;
    void syncStates();
    void sample(std::size_t clip, float t);
    void fireEvents(std::size_t clip, float from, float to);
    // Each track's object (and renderer), found once from its path; a copy finds its own.
    void resolveTargets();
    struct TrackTarget {
        Ref<GameObject> object;
        Ref<Renderer> renderer;
    };
    std::vector<AnimationState> states_;
    std::vector<std::vector<TrackTarget>> targets_; // per clip, per track
};

} // namespace engine
