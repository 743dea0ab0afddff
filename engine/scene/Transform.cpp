/*
 * Stores each pose relative to the parent and works out world values by recursing up to the root.
 * Nothing is cached, so a change to an ancestor shows at once and the cost grows with depth.
 * setParent updates the parent pointer and the child lists together.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return parent_->lossyScale().scaled(localScale_);
}

// Scale, then rotate, then move: at position (10, 0, 0) with scale 2 and no rotation, local (1, 0,
// 0) becomes (12, 0, 0).
Vector3 Transform::transformPoint(Vector3 local) const { return position() + rotation().rotate(local.scaled(lossyScale())); }

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 v = rotation().inverse().rotate(world - position());
    // An axis scaled to zero cannot be undone and gives 0 instead of a division by zero.
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

void Transform::setPosition(Vector3 world) { localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world; }

void Transform::setRotation(Quaternion world) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world;
}

// A transform counts as its own child, so setParent also refuses to parent one to itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) return; // would make a cycle
    // Under another parent a behaviour that was enabled may now be active, and may start.
    gameObject().scene().behaviourMayStart();
    // Read while the old parent is still linked, since these values depend on it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 3 gives local scale 2.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
}

// An empty path returns this transform. The first living child with a matching name is taken at
// each level, with no return to a later one of the same name if the path fails below it.
Transform* Transform::find(std::string_view childPath) const {
    const Transform* t = this;
    while (!childPath.empty()) {
        auto slash = childPath.find('/');
        std::string_view part = childPath.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (!c->gameObject().destroyed() && c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        childPath = slash == std::string_view::npos ? std::string_view{} : childPath.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

} // namespace engine
