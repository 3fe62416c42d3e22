/*
 * Makes the physics types known to the data layer by name and teaches the resource store to load
 * material files. A static flag lets the work run once per process, however often it is called.
 */
#include "platform/physics/physics_types.h"

#include "platform/data/resources.h"
#include "platform/data/type_registry.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/distance_joint.h"
#include "platform/physics/edge_collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/spring_joint.h"
#include "platform/physics/wheel_joint.h"

namespace engine::physics {

void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // A new physics component type has to be added to this list to be registered here. It holds
    // pointers because an initializer list cannot hold references.
    for (const ComponentType* t :
         {&Body2D::staticType(), &BoxCollider::staticType(), &CircleCollider::staticType(),
          &PolygonCollider::staticType(), &EdgeCollider::staticType(), &FixedJoint::staticType(),
          &HingeJoint::staticType(), &SpringJoint::staticType(), &DistanceJoint::staticType(),
          &WheelJoint::staticType()})
        registerComponentType(*t);
    registerRecord<Suspension>();
    registerEnum<BodyKind>({"Dynamic", "Kinematic", "Static"});
    registerEnum<SleepMode>({"NeverSleep", "MaySleep", "BeginAsleep"});
    ResourceStore::registerLoader(
        ".physmat.json", AssetType::PhysicsMaterial,
        [](const std::string& path, const std::string& bytes) -> std::shared_ptr<Asset> {
            // The store passes path then bytes, while fromJson takes the text first, so the order
            // is swapped here. Unreadable text gives null, which goes back to the store.
            return PhysicsMaterial::fromJson(bytes, path);
        });
}

}  // namespace engine::physics
