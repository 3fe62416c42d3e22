/*
 * Keeps local poses as the source of truth and derives world matrices, rotations and scales from
 * them on demand. Each pose setter ends in a new change stamp and a dirty subtree; the next read
 * rebuilds the caches, asking the parent first. World-space setters convert into the parent's
 * space and then use the local ones. A dirty transform has only dirty ones below it, because
 * cleaning a child cleans its ancestors too. The const getters write these caches, so reads change
 * state as well.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace engine {
namespace {
// One counter shared by all transforms; it only grows, so a larger changeStamp_ means a later
// change.
uint64_t gChangeStamp = 0;

bool finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// Callers return before writing anything, so the previous pose stays in force. A NaN let through
// would spread by multiplication into the world matrix of everything below.
bool refuse(const SceneObject& o, const char* what) {
    log::error("transform of '" + o.name() + "': non-finite " + what + " refused");
    return false;
}
}  // namespace

uint64_t Transform::globalChangeStamp() { return gChangeStamp; }

void Transform::markDirty() {
    ++gChangeStamp;
    // Iterative walk over the subtree, on a reused stack (no allocation per pose change).
    static std::vector<Transform*> stack;
    stack.clear();
    stack.push_back(this);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->dirty_ = true;
        t->changeStamp_ = gChangeStamp;
        // Children that are already dirty are walked too, since they need the new stamp as well.
        for (Transform* c : t->children_) stack.push_back(c);
    }
}

void Transform::setLocalPosition(const Vec3& p) {
    if (!isFinite(p)) return void(refuse(*owner_, "position"));
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& r) {
    if (!finite(r)) return void(refuse(*owner_, "rotation"));
    localRotation_ = r.normalized();
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    if (!isFinite(s)) return void(refuse(*owner_, "scale"));
    localScale_ = s;
    markDirty();
}
void Transform::setLocalPose(const Vec3& p, const Quat& r, const Vec3& s) {
    // All three parts are checked before the first write, so a bad one cannot leave the pose half
    // applied.
    if (!isFinite(p) || !isFinite(s) || !finite(r)) return void(refuse(*owner_, "pose"));
    localPosition_ = p;
    localRotation_ = r.normalized();
    localScale_ = s;
    markDirty();
}

void Transform::setLocalPoseInMarkedTree(const Vec3& p, const Quat& r, const Vec3& s, uint64_t since) {
    // The short path needs a subtree that is already dirty from a change after since. With since
    // 10, a dirty transform stamped 12 skips the walk; one stamped 9, or a clean one, goes through
    // the full setLocalPose().
    if (!dirty_ || changeStamp_ <= since) return setLocalPose(p, r, s);
    if (!isFinite(p) || !isFinite(s) || !finite(r)) return void(refuse(*owner_, "pose"));
    localPosition_ = p;
    localRotation_ = r.normalized();
    localScale_ = s;
    // Still dirty, as is all below: only the stamp moves on.
    changeStamp_ = ++gChangeStamp;
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = Mat4::fromTRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
        // Rotation and scale have a flag of their own, so readers of the matrix alone do not pay
        // for them.
        rotationScaleDirty_ = true;
    }
    return world_;
}

void Transform::updateRotationScale() const {
    // Must come first: it turns dirty_ into rotationScaleDirty_, and without it the test below
    // could return stale values.
    localToWorld();
    if (!rotationScaleDirty_) return;
    if (parent_) {
        worldRotation_ = (parent_->rotation() * localRotation_).normalized();
        // Built from the scales alone, so below a rotated, unevenly scaled parent it can differ
        // from the scale contained in world_.
        worldScale_ = scale(parent_->worldScale(), localScale_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    rotationScaleDirty_ = false;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorld();
    return {m.m[12], m.m[13], m.m[14]};
}
Quat Transform::rotation() const {
    updateRotationScale();
    return worldRotation_;
}
Vec3 Transform::worldScale() const {
    updateRotationScale();
    return worldScale_;
}

void Transform::setPosition(const Vec3& p) {
    if (!isFinite(p)) return void(refuse(*owner_, "position"));
    setLocalPosition(parent_ ? parent_->worldToLocal().multiplyPoint(p) : p);
}
void Transform::setRotation(const Quat& r) {
    if (!finite(r)) return void(refuse(*owner_, "rotation"));
    // The parent's inverse goes on the left because world is parent * local. With a parent at 30
    // degrees and a target of 90 about the same axis, the local rotation becomes 60.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * r.normalized() : r);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[i];
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Only cuts the link; it neither marks the subtree dirty nor adjusts the local pose, which is left
// to the caller.
void Transform::detach() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent_ = nullptr;
}

bool Transform::setParent(Transform* p, bool keepWorld) {
    if (p == parent_) return true;
    if (p && p->isChildOf(*this)) {
        log::error("setParent of '" + owner_->name() + "': the new parent is the object itself or below it");
        return false;
    }
    // The world pose has to be read before the reparenting, while the old parent chain still
    // defines it.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = worldScale();
    World::current().reparent(*owner_, p ? &p->object() : nullptr);
    if (keepWorld) {
        if (p) {
            Vec3 ps = p->worldScale();
            Vec3 ls = localScale_;
            // Per axis: world / parent world; a zero parent axis keeps the local value.
            auto axis = [](float w, float par, float keep) {
                // A world scale of 6 under a parent scale of 2 gives 3. Under a parent scale of 0
                // no local value could restore 6.
                return std::fabs(par) < 1e-12f ? keep : w / par;
            };
            localScale_ = {axis(ws.x, ps.x, ls.x), axis(ws.y, ps.y, ls.y), axis(ws.z, ps.z, ls.z)};
            localRotation_ = (p->rotation().inverse() * wr).normalized();
            localPosition_ = p->worldToLocal().multiplyPoint(wp);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // The fields above are written directly, so one walk covers them all. It is needed without
    // keepWorld too, because the same local pose means another world pose under the new parent.
    markDirty();
    return true;
}

void Transform::setChildIndex(int index) {
    if (!parent_) {
        World::current().setRootIndex(*owner_, index);
        return;
    }
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // The index counts positions with this child already taken out: in A, B, C, moving A to 2
    // gives B, C, A, and an index of 9 ends up the same.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

Transform* Transform::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // A leading or doubled slash gives an empty step and fails, while "arm/" still finds "arm"
        // because nothing is left to read after the slash.
        if (step.empty()) return nullptr;
        const Transform* next = nullptr;
        // The first child with the name is taken for good: if two are called "arm" and only the
        // second has a "hand", "arm/hand" gives null.
        for (Transform* c : cur->children_)
            if (c->owner_->name() == step) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

}  // namespace engine
