/*
 * Plays a set of particle systems when the car takes a hard hit, then ignores further hits until a
 * delayed call re-arms it. onStart subscribes to the collision relay of the car's object, the
 * relay calls OnCarCollision, and onDestroy removes the subscription by its token. burstArmed is
 * the gate that the collision handler closes and the delayed call opens.
 */
#include "vehicles/parts/flames/Engine7.h"

#include "core/app/App.h"
#include "core/tools/MgrTool.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void Engine7::declareFields(engine::Fields<Engine7>& f) {
    f("_CarParent", &Engine7::_CarParent);
    f("bursts", &Engine7::bursts);
    f("burstArmed", &Engine7::burstArmed);
}

void Engine7::onStart() {
    CarParent* car = _CarParent.get();
    if (!car) return;
    relay_ = Collider2DEvent::Get(&car->object());
    engine::Ref<Engine7> self(this);
    token_ = relay_->Event_ColliderEnter2D.add([self](engine::SceneObject*, const engine::Collision& c) {
        if (Engine7* e = self.get()) e->OnCarCollision(c);
    });
}

void Engine7::OnCarCollision(const engine::Collision& collision) {
    if (!burstArmed || !carread::hardHit(collision, 5)) return;
    burstArmed = false;
    for (auto& ref : bursts)
        if (engine::ParticleSystem* ps = ref.get()) ps->play();
    // The delayed call looks the part up again through a Ref, so it does nothing if the part is
    // gone after the 3 s.
    engine::Ref<Engine7> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(3, [self] {
            if (Engine7* e = self.get()) e->burstArmed = true;
        });
}

void Engine7::onDestroy() {
    if (Collider2DEvent* relay = relay_.get()) relay->Event_ColliderEnter2D.remove(token_);
}

}  // namespace game
