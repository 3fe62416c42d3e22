/*
 * Turns the physics reports of one object into events that other code can subscribe to. Get finds
 * the relay on an object or adds it, and the two callbacks pick one of three events by phase and
 * raise it only when it has handlers.
 */
#include "core/tools/Collider2DEvent.h"

#include "platform/scene/scene_object.h"

namespace game {

Collider2DEvent* Collider2DEvent::Get(engine::SceneObject* object) {
    if (!object || object->destroyed()) return nullptr;
    if (auto* relay = object->get<Collider2DEvent>()) return relay;
    return object->add<Collider2DEvent>();
}

void Collider2DEvent::onCollide(engine::Phase phase, const engine::Collision& collision) {
    // A phase that is neither Enter nor Stay goes to the exit event.
    CollisionEvent& e = phase == engine::Phase::Enter  ? Event_ColliderEnter2D
                        : phase == engine::Phase::Stay ? Event_ColliderStay2D
                                                       : Event_ColliderExit2D;
    if (!e.empty()) e(&object(), collision);
}

void Collider2DEvent::onOverlap(engine::Phase phase, engine::Collider& other) {
    TriggerEvent& e = phase == engine::Phase::Enter  ? Event_TriggerEnter2D
                      : phase == engine::Phase::Stay ? Event_TriggerStay2D
                                                     : Event_TriggerExit2D;
    if (!e.empty()) e(&object(), &other);
}

}  // namespace game
