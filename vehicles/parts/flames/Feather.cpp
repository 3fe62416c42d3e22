/*
 * Drives two kinds of particle effect from one car: a steady idle emission set each frame from the
 * car's move state, and a burst started by a hard collision. The collision arrives through the
 * relay that onStart subscribes to and onDestroy leaves. burstBusy links the collision handler to
 * the delayed call that ends the burst.
 */
#include "vehicles/parts/flames/Feather.h"

#include "core/app/App.h"
#include "core/tools/MgrTool.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"

namespace game {

void Feather::declareFields(engine::Fields<Feather>& f) {
    f("_CarParent", &Feather::_CarParent);
    f("_idle", &Feather::_idle);
    f("_outBurst", &Feather::_outBurst);
    f("_CollisonVelocity", &Feather::_CollisonVelocity);
    f("_IdleParticleCount", &Feather::_IdleParticleCount);
    f("burstBusy", &Feather::burstBusy);
}

void Feather::onStart() {
    CarParent* car = _CarParent.get();
    if (!car) {
        carread::warnOnce(loggedNoCar_, *this, "_CarParent is not set; no feathers fly");
        return;
    }
    relay_ = Collider2DEvent::Get(&car->object());
    engine::Ref<Feather> self(this);
    token_ = relay_->Event_ColliderEnter2D.add([self](engine::SceneObject*, const engine::Collision& c) {
        if (Feather* f = self.get()) f->OnCarCollision(c);
    });
}

void Feather::onFrame() {
    CarParent* car = _CarParent.get();
    engine::ParticleSystem* idle = _idle.get();
    if (!car || !idle) return;
    const bool driving =
        car->carmovestate == CarMoveState::RightMove || car->carmovestate == CarMoveState::LeftMove;
    const float wanted = driving ? static_cast<float>(_IdleParticleCount) : 0.f;
    // Goes on only when the rate has to change, so play() runs on the switch to driving and not in
    // every frame. When driving ends, only the rate drops to 0; the particle system is not
    // stopped.
    if (idle->emission.rateOverTime == wanted) return;
    if (driving) idle->play();
    idle->emission.rateOverTime = wanted;
}

void Feather::OnCarCollision(const engine::Collision& collision) {
    // The threshold is an int field, so it is converted for hardHit. A hit during a running burst
    // is dropped, not queued.
    if (burstBusy || !carread::hardHit(collision, static_cast<float>(_CollisonVelocity))) return;
    burstBusy = true;
    for (auto& ref : _outBurst)
        if (engine::ParticleSystem* ps = ref.get()) ps->play();
    engine::Ref<Feather> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(3, [self] {
            // Clears the gate and stops the bursts in the same call, so a new hit can only start
            // them once the old burst has been told to stop.
            Feather* f = self.get();
            if (!f) return;
            f->burstBusy = false;
            for (auto& ref : f->_outBurst)
                if (engine::ParticleSystem* ps = ref.get()) ps->stop();
        });
}

void Feather::onDestroy() {
    if (Collider2DEvent* relay = relay_.get()) relay->Event_ColliderEnter2D.remove(token_);
}

}  // namespace game
