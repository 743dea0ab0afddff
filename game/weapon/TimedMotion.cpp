/*
 * Computes a leg's progress and the value written at it. The stepping loop passes what advance
 * returns to a writer, which blends its two ends and sets the target.
 */
#include "game/weapon/TimedMotion.h"

#include <cmath>

namespace game {

float MotionProgress::advance() {
    i_ += clock_->deltaTime * rate_;
    // NaN also fails the loop test in running, so the leg ends after this write.
    if (std::isnan(i_)) return 1.0f;
    // Float sums fall short of whole numbers: twelve steps of 1/12 add up to just under 1.
    if (i_ < 1 && i_ >= 1 - kCompleteTolerance) i_ = 1;
    // Only the returned value is clamped; i_ keeps its overshoot.
    return i_ < 0 ? 0.0f : (i_ > 1 ? 1.0f : i_);
}

engine::Vector3 motionLerp(engine::Vector3 from, engine::Vector3 to, float c) {
    return c >= 1.0f ? to : engine::Vector3::lerp(from, to, c);
}

engine::Quaternion motionNlerp(engine::Quaternion from, engine::Quaternion to, float c) {
    return c >= 1.0f ? to : engine::Quaternion::nlerp(from, to, c);
}

void LocalPositionWriter::operator()(float c) const {
    if (engine::Transform* t = target.get()) t->setLocalPosition(motionLerp(from, to, c));
}

void LocalScaleWriter::operator()(float c) const {
    if (engine::Transform* t = target.get()) t->setLocalScale(motionLerp(from, to, c));
}

void WorldRotationWriter::operator()(float c) const {
    if (engine::Transform* t = target.get()) t->setRotation(motionNlerp(from, to, c));
}

void LocalRotationWriter::operator()(float c) const {
    if (engine::Transform* t = target.get()) t->setLocalRotation(motionNlerp(from, to, c));
}

} // namespace game
