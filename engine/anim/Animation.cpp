/*
 * Plays keyframed clips on a game object and the parts below it. Each advance moves the playing
 * states on by the frame's time, fires the events passed on the way, then samples the clip's
 * tracks into transforms, active flags and renderers. States and track targets are kept by clip
 * index and built on demand, so clips can be filled in or changed after construction. Events run
 * before the pose is written, and their handlers may change the clips.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/LoopTime.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodBinding.h"
#include "engine/scene/SceneHost.h"

namespace engine {

float AnimationState::length() const { return owner_->clips[clip_].length; }

// Poses the object at once, whether or not the state is playing, and fires no events for the time
// skipped.
void AnimationState::setTime(float t) {
    time_ = t;
    owner_->sample(clip_, t);
}

// Only the clips are copied. States point back at their owner and targets at objects under it, so
// the copy builds its own on first use.
Animation::Animation(const Animation& o) : ComponentType(o), clips(o.clips) {}

// State i belongs to clip i. Indices and names are taken again only when the number of clips
// changes; a resize keeps the time and playing flag of the states that remain.
void Animation::syncStates() {
    if (states_.size() == clips.size()) {
        for (auto& s : states_) s.owner_ = this;
        return;
    }
    states_.resize(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        states_[i].owner_ = this;
        states_[i].clip_ = i;
        states_[i].name_ = clips[i].name;
    }
}

// The pointer leads into states_, so it holds only until a change in the number of clips resizes
// that vector.
AnimationState* Animation::state(std::string_view name) {
    syncStates();
    for (auto& s : states_)
        if (s.name_ == name) return &s;
    return nullptr;
}

const AnimationClip* Animation::clip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// An unknown name returns false and leaves the current clip running. Other playing states are
// stopped and rewound, but the named one keeps its time, so playing it again does not restart it.
// The pose changes at the next advance.
bool Animation::play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) return false;
    for (auto& other : states_)
        if (&other != s && other.playing_) {
            other.playing_ = false;
            other.time_ = 0;
        }
    s->playing_ = true;
    SceneHost& e = host();
    if (e.tracing())
        e.emit(TraceEvent{0, "clip", {}}
                   .with("path", gameObject().path())
                   .with("clip", s->name_)
                   .with("speed", static_cast<double>(s->speed_))
                   .with("time", static_cast<double>(s->time_)));
    return true;
}

void Animation::stop() {
    syncStates();
    for (auto& s : states_) {
        s.playing_ = false;
        s.time_ = 0;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s.playing_; });
}

bool Animation::isPlaying(std::string_view name) const {
    for (auto& s : states_)
        if (s.name_ == name) return s.playing_;
    return false;
}

void Animation::advance(float dt) {
    syncStates();
    for (auto& s : states_) {
        if (!s.playing_) continue;
        const AnimationClip& c = clips[s.clip_];
        float from = s.time_;
        float to = from + dt * s.speed_;
        // A looping clip of zero length takes the one-shot path below and ends at once, as there
        // is no lap to wrap into.
        if (c.loop && c.length > 0) {
            fireEvents(s.clip_, from, std::min(to, c.length));
            // With length 1, a step from 0.9 to 3.2 fires the rest of this lap, then two whole
            // laps (3 laps less the one just finished), then the events up to 0.2.
            if (!(to < c.length)) {
                LoopTime wrapped = wrapLoop(to, c.length);
                // Each whole lap fires its events, up to a bound: past it the loop runs faster
                // than anything can show, and a frame must end.
                double wholeLaps = std::min(wrapped.laps - 1, static_cast<double>(kMaxEventLapsPerFrame));
                // Starting just below zero lets an event at time 0 fire on each new lap, since the
                // window leaves out its start.
                for (double lap = 0; lap < wholeLaps; ++lap) fireEvents(s.clip_, -1e-9f, c.length);
                to = wrapped.time;
                fireEvents(s.clip_, -1e-9f, to);
            }
            s.time_ = to;
            sample(s.clip_, to);
        } else if (to >= c.length) {
            // The last pose stays on the object; only the state's time goes back to 0, ready for
            // the next play.
            fireEvents(s.clip_, from, c.length);
            sample(s.clip_, c.length);
            s.playing_ = false;
            s.time_ = 0;
        } else {
            fireEvents(s.clip_, from, to);
            s.time_ = to;
            sample(s.clip_, to);
        }
    }
}

namespace {
// Needs at least one key, in ascending time. Times outside the keys hold the end values; between
// keys at 0 and 0.5, t = 0.2 blends 0.4 of the way.
Vector3 sampleVector(const std::vector<AnimationKey>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            float span = b.time - a.time;
            return Vector3::lerp(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().value;
}

// Flags step instead of blending: the last key at or before t decides, and before the first key
// its own value holds.
bool sampleFlag(const std::vector<AnimationKey>& keys, float t) {
    bool on = keys.front().on;
    for (auto& k : keys)
        if (k.time <= t) on = k.on;
    return on;
}
} // namespace

void Animation::resolveTargets() {
    targets_.resize(clips.size());
    for (std::size_t c = 0; c < clips.size(); ++c) {
        const auto& tracks = clips[c].tracks;
        if (targets_[c].size() == tracks.size()) continue;
        targets_[c].clear();
        for (const AnimationTrack& track : tracks) {
            // A model may lack the part: that track stays without a target and the clip still plays.
            GameObject* o = track.path.empty() ? &gameObject() : gameObject().findChild(track.path);
            TrackTarget target{o, nullptr};
            if (o && track.property == TrackProperty::Renderer) target.renderer = o->getComponent<Renderer>();
            targets_[c].push_back(target);
        }
    }
}

void Animation::sample(std::size_t index, float t) {
    // Only counts are compared, so a track path edited in place goes unnoticed until targets_ is
    // cleared.
    if (targets_.size() != clips.size() || targets_[index].size() != clips[index].tracks.size()) resolveTargets();
    const AnimationClip& c = clips[index];
    for (std::size_t i = 0; i < c.tracks.size(); ++i) {
        const AnimationTrack& track = c.tracks[i];
        if (track.keys.empty()) continue;
        GameObject* target = targets_[index][i].object.get();
        if (!target) continue;
        Transform& tr = target->transform();
        switch (track.property) {
        case TrackProperty::Position: tr.setLocalPosition(sampleVector(track.keys, t)); break;
        case TrackProperty::Rotation: tr.setLocalRotation(Quaternion::aboutZ(sampleVector(track.keys, t).z)); break;
        case TrackProperty::Scale: tr.setLocalScale(sampleVector(track.keys, t)); break;
        case TrackProperty::Active: target->setActive(sampleFlag(track.keys, t)); break;
        case TrackProperty::Renderer:
            if (Renderer* r = targets_[index][i].renderer.get()) r->setEnabled(sampleFlag(track.keys, t));
            break;
        }
    }
}

void Animation::fireEvents(std::size_t index, float from, float to) {
    // By index, checked again after each call: a handler may change the clips.
    for (std::size_t i = 0; index < clips.size() && i < clips[index].events.size(); ++i) {
        AnimationEvent& ev = clips[index].events[i];
        // Open at the start and closed at the end, so an event on a frame boundary fires once: at
        // 0.2 it belongs to the step 0.1 to 0.2, not to 0.2 to 0.3.
        if (!(ev.time > from && ev.time <= to)) continue;
        // Events of clips made in code are bound at their first firing.
        if (ev.bound.empty()) ev.bound = bindMethod(gameObject(), ev.method, true);
        bool handled = false;
        const std::size_t receivers = ev.bound.size();
        for (std::size_t k = 0; k < receivers; ++k) {
            if (index >= clips.size() || i >= clips[index].events.size() || k >= clips[index].events[i].bound.size()) return;
            // Copied, because the handler may change the clips and free the list this entry sits
            // in.
            BoundMethod m = clips[index].events[i].bound[k];
            if (callBoundMethod(gameObject(), m, {}, true)) handled = true;
        }
        // Nothing ran, so the event is still there.
        if (!handled) host().logLine("animation event " + ev.method + " of " + gameObject().path() + " has no receiver");
    }
}

void Animation::fields(FieldVisitor& v) {
    // The fields may be rewritten (the runner's set): tracks find their targets again.
    targets_.clear();
    v.field("clips", clips);
}

} // namespace engine
