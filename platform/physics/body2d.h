#pragma once

#include <vector>

#include "platform/base/vec.h"
#include "platform/physics/physics_component.h"
#include "platform/physics/physics_material.h"
#include "platform/scene/fields.h"

namespace engine {

enum class BodyKind { Dynamic, Kinematic, Static };
enum class SleepMode { NeverSleep, MaySleep, BeginAsleep };
// Force: held until the next step and integrated over it (wakes the body). Impulse: applied at once.
enum class ForceMode { Force, Impulse };

// A 2D rigid body over a Box2D body. Positions in metres, angles in degrees, angular velocities in
// degrees per second; forces (N) and torques (N m) pass unconverted. Colliders on this object and on
// children without a body of their own belong to it. The component's enabled flag takes the body in
// and out of the simulation.
class Body2D final : public ComponentT<Body2D, PhysicsComponent> {
   public:
    static void declareFields(Fields<Body2D>& f);

    BodyKind kind() const { return kind_; }
    void setKind(BodyKind kind);
    bool isKinematic() const { return kind_ == BodyKind::Kinematic; }
    // On: kinematic; off: dynamic.
    void setKinematic(bool on) { setKind(on ? BodyKind::Kinematic : BodyKind::Dynamic); }

    float mass() const { return mass_; }
    // A mass <= 0 or non-finite becomes 0.0001, with a log line.
    void setMass(float mass);
    // Rotational inertia about the centre of mass (kg m^2): the explicit one, else the automatic one.
    float inertia() const;
    // A value > 0 is explicit; 0 goes back to automatic (the shapes' inertia scaled by the mass).
    void setInertia(float inertia);
    // Local centre of mass: the explicit one, else the shapes' centre.
    Vec2 centerOfMass() const;
    // Makes the centre explicit; the inertia about the centre is kept. An unchanged value does nothing.
    void setCenterOfMass(Vec2 localCenter);
    void resetCenterOfMass();
    bool autoCenterOfMass() const { return autoCenter_; }

    float drag() const { return drag_; }
    void setDrag(float linearDamping);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDamping);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    // Locking sets the angular velocity to 0; the explicit mass, centre and inertia are kept.
    void setFreezeRotation(bool on);
    SleepMode sleepMode() const { return sleepMode_; }
    void setSleepMode(SleepMode mode);
    const PhysicsMaterialRef& material() const { return material_; }
    void setMaterial(PhysicsMaterialRef material);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // While rotation is frozen a set value is kept as pending, reads back, and applies on unlocking.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Setting the pose teleports at once, together with the transform; velocities are kept.
    Vec2 position() const;
    void setPosition(Vec2 p);
    // Degrees in [0, 360).
    float rotation() const;
    void setRotation(float degrees);
    Vec2 worldCenterOfMass() const;

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addForceAt(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    // Along the body's own axes.
    void addLocalForce(Vec2 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    // Reached during the next step: kinematic bodies by velocity, others by a teleport at that step.
    void moveTo(Vec2 p);
    void rotateTo(float degrees);

    void wakeUp();
    bool isAwake() const;
    // True while the Box2D body takes part in the simulation.
    bool inSimulation() const;
    // What Box2D holds now: mass, local centre and inertia about the centre (0 while rotation is frozen).
    struct MassState {
        float mass = 0;
        Vec2 center;
        float inertia = 0;
    };
    MassState simulatedMass() const;
    // Times Box2D's mass data was set on this body (the bridge sets it only when something changed).
    int massDataWrites() const { return massDataWrites_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

   private:
    friend class phys::PhysicsWorld;
    friend class Joint2D;
    bool finiteOrWarn(bool ok, const char* what);

    BodyKind kind_ = BodyKind::Dynamic;
    float mass_ = 1;
    float inertia_ = 0;  // 0: automatic
    Vec2 centerOfMass_;
    bool autoCenter_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    SleepMode sleepMode_ = SleepMode::MaySleep;
    PhysicsMaterialRef material_;

    // Bridge state.
    b2Body* body_ = nullptr;
    bool registered_ = false;
    bool live_ = false;  // between onEnable and onDisable
    bool dying_ = false;
    uint64_t syncedStamp_ = ~0ull;
    Vec2 pendingVelocity_;
    float pendingOmega_ = 0;  // deg/s, while frozen or before the body exists
    bool hasPendingOmega_ = false;
    bool hasMoveTarget_ = false, hasRotateTarget_ = false;
    Vec2 moveTarget_;
    float rotateTarget_ = 0;
    Vec2 savedVelocity_;
    float savedOmega_ = 0;
    bool restoreVelocity_ = false;
    float autoInertia_ = 0;  // about the centre, scaled to the mass
    int massDataWrites_ = 0;
    int depth_ = 0;
    bool awakeBeforeStep_ = false;
    double lastWarning_ = -1e9;
};

}  // namespace engine
