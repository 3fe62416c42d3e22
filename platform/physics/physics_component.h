#pragma once

#include "platform/scene/component.h"

class b2Body;
class b2Fixture;
class b2Joint;
class b2World;

namespace engine {

namespace phys {
class PhysicsWorld;
}

// Common base of the physics components. They never listen to contacts, so pairs between objects that
// hold nothing else build no contact records.
class PhysicsComponent : public Component {};

}  // namespace engine
