/*
 * Keeps a material's friction and bounciness finite and non-negative by passing every write
 * through checked(), and reports later changes to the physics world if there is one.
 */
#include "platform/physics/physics_material.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {
float checked(float v, const std::string& name, const char* what) {
    if (std::isfinite(v) && v >= 0) return v;
    log::error("physics material '" + name + "': " + what + " " + std::to_string(v) +
               " is not >= 0; using 0");
    return 0;
}
}  // namespace

PhysicsMaterial::PhysicsMaterial(float friction, float bounciness, std::string path)
    : Asset(std::move(path), kType) {
    // The parameter was moved into the base and hides the accessor of the same name, so the log
    // text needs this->path().
    friction_ = checked(friction, this->path(), "friction");
    bounciness_ = checked(bounciness, this->path(), "bounciness");
}

void PhysicsMaterial::setFriction(float f) {
    friction_ = checked(f, path(), "friction");
    // Uses find() because editing a material should not create a world.
    if (auto* w = phys::PhysicsWorld::find()) w->materialChanged(this);
}

void PhysicsMaterial::setBounciness(float b) {
    bounciness_ = checked(b, path(), "bounciness");
    if (auto* w = phys::PhysicsWorld::find()) w->materialChanged(this);
}

}  // namespace engine
