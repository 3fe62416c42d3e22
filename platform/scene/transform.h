#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/mat4.h"
#include "platform/base/quat.h"
#include "platform/base/vec.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of an object relative to its parent, and the object tree.
class Transform {
   public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& r);
    void setLocalScale(const Vec3& s);
    Vec3 localEuler() const { return localRotation_.toEuler(); }
    void setLocalEuler(const Vec3& e) { setLocalRotation(Quat::fromEuler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& r);
    Vec3 worldEuler() const { return rotation().toEuler(); }
    void setWorldEuler(const Vec3& e) { setRotation(Quat::fromEuler(e)); }
    void setLocalPose(const Vec3& p, const Quat& r, const Vec3& s);
    // setLocalPose for a transform marked changed (with its subtree) after globalChangeStamp() read
    // `since`, when nothing of its subtree was read since: the marks stand, the subtree is not walked again.
    // A transform read or not marked since gets the whole setLocalPose.
    void setLocalPoseInMarkedTree(const Vec3& p, const Quat& r, const Vec3& s, uint64_t since);

    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverseAffine(); }
    Vec3 toWorldPoint(const Vec3& p) const { return localToWorld().multiplyPoint(p); }
    Vec3 toLocalPoint(const Vec3& p) const { return worldToLocal().multiplyPoint(p); }
    Vec3 toWorldDirection(const Vec3& d) const { return rotation().rotate(d); }
    Vec3 toLocalDirection(const Vec3& d) const { return rotation().inverse().rotate(d); }
    Vec3 toWorldVector(const Vec3& v) const { return localToWorld().multiplyVector(v); }
    Vec3 toLocalVector(const Vec3& v) const { return worldToLocal().multiplyVector(v); }
    void translate(const Vec3& d) { setPosition(position() + d); }

    Transform* parent() const { return parent_; }
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    // Appends to the new parent's children; keepWorld keeps the world pose. Refuses cycles.
    bool setParent(Transform* p, bool keepWorld = true);
    void setChildIndex(int index);
    bool isChildOf(const Transform& other) const;
    // "A/B": child A, then its child B (inactive ones included). "" or a missing step gives null.
    Transform* find(std::string_view path) const;

    // Bumped (for the whole subtree) whenever a pose changes; physics and rendering compare it.
    uint64_t changeStamp() const { return changeStamp_; }
    static uint64_t globalChangeStamp();

   private:
    friend class SceneObject;
    friend class World;
    void markDirty();
    void detach();
    // World rotation and scale follow the matrix lazily (drawing needs only the matrix).
    void updateRotationScale() const;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool dirty_ = true;
    mutable bool rotationScaleDirty_ = true;
    uint64_t changeStamp_ = 0;
};

}  // namespace engine
