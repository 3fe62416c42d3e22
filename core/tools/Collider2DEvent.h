#pragma once

#include "platform/base/event.h"
#include "platform/scene/component.h"

namespace engine {
class Collision;
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

// Passes the contact reports of its object on to subscribers elsewhere. Handlers get the relay's own
// object first, then the collision record or the other collider; they run in the order added.
class Collider2DEvent : public engine::ComponentT<Collider2DEvent> {
   public:
    using CollisionEvent = engine::Event<engine::SceneObject*, const engine::Collision&>;
    using TriggerEvent = engine::Event<engine::SceneObject*, engine::Collider*>;
    using CollisionHandler = CollisionEvent::Handler;
    using TriggerHandler = TriggerEvent::Handler;

    CollisionEvent Event_ColliderEnter2D;
    CollisionEvent Event_ColliderStay2D;
    CollisionEvent Event_ColliderExit2D;
    TriggerEvent Event_TriggerEnter2D;
    TriggerEvent Event_TriggerStay2D;
    TriggerEvent Event_TriggerExit2D;

    // The object's relay, added when it has none; null for no object.
    static Collider2DEvent* Get(engine::SceneObject* object);

    void onCollide(engine::Phase phase, const engine::Collision& collision) override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;
};

}  // namespace game
