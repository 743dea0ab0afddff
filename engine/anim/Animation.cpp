#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/loop/Behaviour.h"
#include "engine/loop/Engine.h"
#include "engine/math/LoopTime.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

float AnimationState::length() const { return owner_->clips[clip_].length; }

void AnimationState::setTime(float t) {
    time_ = t;
    owner_->sample(clip_, t);
}

Animation::Animation(const Animation& o) : ComponentType(o), clips(o.clips) {}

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

bool Animation::play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) return false;
    for (auto& other : states_)
        if (&other != s && other.playing_) {
            other.playing_ = false;
            other.time_ = 0;
        }
    s->playing_ = true;
    Engine& e = Engine::current();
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
        if (c.loop && c.length > 0) {
            fireEvents(s.clip_, from, std::min(to, c.length));
            if (!(to < c.length)) {
                LoopTime wrapped = wrapLoop(to, c.length);
                // Each whole lap fires its events, up to a bound: past it the loop runs faster
                // than anything can show, and a frame must end.
                double wholeLaps = std::min(wrapped.laps - 1, static_cast<double>(kMaxEventLapsPerFrame));
                for (double lap = 0; lap < wholeLaps; ++lap) fireEvents(s.clip_, -1e-9f, c.length);
                to = wrapped.time;
                fireEvents(s.clip_, -1e-9f, to);
            }
            s.time_ = to;
            sample(s.clip_, to);
        } else if (to >= c.length) {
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

bool sampleFlag(const std::vector<AnimationKey>& keys, float t) {
    bool on = keys.front().on;
    for (auto& k : keys)
        if (k.time <= t) on = k.on;
    return on;
}
} // namespace

void Animation::sample(std::size_t index, float t) {
    const AnimationClip& c = clips[index];
    for (auto& track : c.tracks) {
        if (track.keys.empty()) continue;
        GameObject* target = track.path.empty() ? &gameObject() : gameObject().findChild(track.path);
        if (!target) continue;  // the model lacks the part; the clip still plays
        Transform& tr = target->transform();
        if (track.property == "position") tr.setLocalPosition(sampleVector(track.keys, t));
        else if (track.property == "rotation") tr.setLocalRotation(Quaternion::aboutZ(sampleVector(track.keys, t).z));
        else if (track.property == "scale") tr.setLocalScale(sampleVector(track.keys, t));
        else if (track.property == "active") target->setActive(sampleFlag(track.keys, t));
        else if (track.property == "renderer") {
            if (auto* r = target->getComponent<Renderer>()) r->setEnabled(sampleFlag(track.keys, t));
        }
    }
}

void Animation::fireEvents(std::size_t index, float from, float to) {
    // Copy: a handler may change the clips.
    auto events = clips[index].events;
    for (auto& ev : events) {
        if (!(ev.time > from && ev.time <= to)) continue;
        bool handled = false;
        for (Behaviour* b : gameObject().behaviours())
            if (b->isActiveAndEnabled() && b->invokeMethod(ev.method)) handled = true;
        if (!handled)
            Engine::current().logLine("animation event " + ev.method + " of " + gameObject().path() +
                                      " has no receiver");
    }
}

void Animation::fields(FieldVisitor& v) { v.field("clips", clips); }

} // namespace engine
