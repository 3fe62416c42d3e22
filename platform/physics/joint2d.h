#pragma once

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/physics/body2d.h"
#include "platform/physics/physics_component.h"
#include "platform/scene/fields.h"

namespace engine {

// Base of the 2D joints between this object's body and a connected body (empty: the world). The anchor is
// in this body's space; the connected anchor in the connected body's space, or in world space without one.
// Adding a joint to an object without a body adds a dynamic Body2D first. A new connected body or anchor
// recreates the Box2D joint; limits, motors and frequencies change in place. A joint whose body or
// connected body is destroyed leaves the simulation and does not reattach to the world.
class Joint2D : public PhysicsComponent {
   public:
    Body2D* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Body2D* body);
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    // While on, each (re)creation computes the connected anchor from the current poses.
    bool autoConnectedAnchor() const { return autoConnectedAnchor_; }
    void setAutoConnectedAnchor(bool on) { autoConnectedAnchor_ = on; }
    bool collideConnected() const { return collideConnected_; }
    void setCollideConnected(bool on);

    // This object's body.
    Body2D* body() const;
    bool inSimulation() const { return joint_ != nullptr; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

   protected:
    static constexpr float kMinJointDistance = 0.005f;
    // A distance set from code: refused (with a log line) when not finite, else at least the minimum; the
    // automatic distance goes off. The distance and spring joints share it.
    bool acceptDistance(float d, float& distance, bool& autoDistance, const char* kind);
    // The distance handed to Box2D: finite and at least the minimum.
    static float usableDistance(float d);

    template <class T>
    static void declareJointFields(Fields<T>& f) {
        f("connectedBody", &Joint2D::connected_);
        f("anchor", &Joint2D::anchor_);
        f("connectedAnchor", &Joint2D::connectedAnchor_);
        f("autoConnectedAnchor", &Joint2D::autoConnectedAnchor_);
        f("collideConnected", &Joint2D::collideConnected_);
    }

    // Everything the kinds need to make their Box2D joint: bodies, anchors in each body's space.
    struct Build {
        b2World* world;
        b2Body* own;
        b2Body* other;
        Vec2 anchor;
        Vec2 connectedAnchor;
        bool collideConnected;
    };
    virtual b2Joint* create(const Build& b) = 0;
    // Pushes limits, motor and spring values onto the live joint.
    virtual void applyInPlace() {}
    // Frequencies below 0.1 Hz become 0.1, with one log line per joint.
    float checkedFrequency(float hz);
    // Recreates the Box2D joint (after a change of anchors or connection).
    void recreate();
    b2Joint* joint() const { return joint_; }

   private:
    friend class phys::PhysicsWorld;

    Ref<Body2D> connected_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConnectedAnchor_ = true;
    bool collideConnected_ = false;

    b2Joint* joint_ = nullptr;
    bool registered_ = false;
    bool live_ = false;  // between onEnable and onDisable
    bool frequencyLogged_ = false;
    bool selfLogged_ = false;
};

}  // namespace engine
