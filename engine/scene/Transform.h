// Where a scene object is: local position, rotation and scale relative to its parent, and the
// world pose derived from them. Owned by its GameObject.
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    void setLocalRotation(Quaternion q) { localRotation_ = q; }
    void setLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    Quaternion rotation() const;
    // Product of the scales up the hierarchy (rotation is not taken into account).
    Vector3 lossyScale() const;
    void setPosition(Vector3 world);
    void setRotation(Quaternion world);

    // World point of a local point, and back.
    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parents; with keepWorldPose the world position, rotation and (approximately) scale stay.
    void setParent(Transform* newParent, bool keepWorldPose = true);
    Transform* find(std::string_view childPath) const;
    bool isChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

} // namespace engine
