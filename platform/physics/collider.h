#pragma once

#include <vector>

#include "platform/base/bounds.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/physics/physics_component.h"
#include "platform/physics/physics_material.h"
#include "platform/scene/fields.h"

namespace engine {

class Body2D;
class SceneObject;

// One touching point of a collision, in world space; the normal points from the other collider
// toward the receiving one.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0;
};

// A collision as seen by the receiving side. Valid during the callback.
class Collision {
   public:
    Ref<Collider> other;                   // the other collider
    Ref<Collider> own;                     // the receiving collider
    Ref<SceneObject> object;               // the other collider's object
    Ref<Body2D> body;                      // the other collider's body (may be empty)
    Vec2 relativeVelocity;                 // own body velocity minus the other's at the first contact point
    std::vector<ContactPoint2D> contacts;  // empty on Exit
};

// Geometry a collider kind hands to the bridge, in its object's local space (offset applied).
struct ColliderGeometry {
    enum class Kind { None, Circle, Box, Paths, Edge };
    Kind kind = Kind::None;
    Vec2 center;                           // circle centre, box centre
    float radius = 0;                      // circle
    Vec2 size;                             // box
    std::vector<std::vector<Vec2>> paths;  // polygon loops, or the one edge path
};

// A world-space outline of a collider's shapes, for debug drawing.
struct ColliderOutline {
    std::vector<Vec2> points;
    bool closed = true;
};

// Base of the 2D colliders. The layer is the object's layer. A collider belongs to the nearest Body2D on
// its object or above it; with none, it gets a static body of its own that follows its transform.
class Collider : public PhysicsComponent {
   public:
    bool isTrigger() const { return isTrigger_; }
    // Rebuilds the fixtures (as sensors of density 0 when on); the collider's pairs end at once.
    void setTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // Triggers always use density 0.
    float density() const { return density_; }
    void setDensity(float density);
    const PhysicsMaterialRef& material() const { return material_; }
    void setMaterial(PhysicsMaterialRef material);

    // The body this collider belongs to; null when it has a static body of its own (or none yet).
    Body2D* body() const { return attached_; }
    // World box of the current fixtures; a zero box at the object when there are none.
    Bounds bounds() const;
    bool overlapPoint(Vec2 worldPoint) const;
    bool hasFixtures() const { return !fixtures_.empty(); }
    int fixtureCount() const { return static_cast<int>(fixtures_.size()); }
    std::vector<ColliderOutline> outlines() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The shape in object-local space; each kind fills it from its fields.
    virtual void geometry(ColliderGeometry& out) const = 0;

   protected:
    template <class T>
    static void declareColliderFields(Fields<T>& f) {
        f("isTrigger", &Collider::isTrigger_);
        f("offset", &Collider::offset_);
        f("density", &Collider::density_);
        f("material", &Collider::material_);
    }
    // The shape changed: fixtures are rebuilt before the next step or query.
    void shapeChanged();

   private:
    friend class phys::PhysicsWorld;

    bool isTrigger_ = false;
    Vec2 offset_;
    float density_ = 1;
    PhysicsMaterialRef material_;

    // Bridge state.
    std::vector<b2Fixture*> fixtures_;
    std::vector<std::vector<Vec2>> bodyLoops_;  // cleaned polygon loops in body space, for point tests
    b2Body* ownBody_ = nullptr;                 // static body of a collider with no body above
    Body2D* attached_ = nullptr;
    b2Body* host_ = nullptr;               // the Box2D body holding the fixtures
    Vec2 relX_{1, 0}, relY_{0, 1}, relT_;  // object-local to body space at the last build
    uint64_t syncedStamp_ = ~0ull;
    uint64_t hostStamp_ = ~0ull;  // PhysicsWorld::hostStamp() when attached_ was last found
    int layer_ = 0;
    int ignoreCount_ = 0;
    bool registered_ = false;
    bool live_ = false;  // between onEnable and onDisable
    bool dirty_ = false;
    bool chainMode_ = false;  // solid loops on a static body
    // The contact listeners of the collider's object and of its body's object: the components overriding
    // onCollide ([0]) and onOverlap ([1]), in list order. Keyed by the object and its component list's size
    // and last instance id: any add or remove changes the key.
    struct ListenCache {
        const SceneObject* object = nullptr;
        size_t count = 0;
        int64_t lastId = -1;
        std::vector<Ref<Component>> receivers[2];
    };
    mutable ListenCache listen_[2];
    bool dying_ = false;
};

}  // namespace engine
