/*
 * Moves three tombstones up and down on sine waves and fades a list of sprites. onStart turns the
 * marker pairs into a rest position and an amplitude per stone, and Place combines these with the
 * stone's phase. onFrame advances the phases from the smoothed car speed before it calls Place, so
 * the stones show the phases of the same frame. The sprite fades are handed to the tween library
 * at the start and need no work per frame.
 */
#include "vehicles/parts/bobbing/Monster9.h"

#include "platform/anim/tween.h"
#include "platform/base/math.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/bobbing/Bobbing.h"

namespace game {

void Monster9::declareFields(engine::Fields<Monster9>& f) {
    f("_carParent", &Monster9::_carParent);
    f("_autoCar", &Monster9::_autoCar);
    f("trans_tombstone1", &Monster9::trans_tombstone1);
    f("trans_tombstone2", &Monster9::trans_tombstone2);
    f("trans_tombstone3", &Monster9::trans_tombstone3);
    f("timer1", &Monster9::timer1);
    f("timer2", &Monster9::timer2);
    f("timer3", &Monster9::timer3);
    f("trans_Min1", &Monster9::trans_Min1);
    f("trans_Max1", &Monster9::trans_Max1);
    f("trans_Min2", &Monster9::trans_Min2);
    f("trans_Max2", &Monster9::trans_Max2);
    f("trans_Min3", &Monster9::trans_Min3);
    f("trans_Max3", &Monster9::trans_Max3);
    f("speed_Min", &Monster9::speed_Min);
    f("speed_Max", &Monster9::speed_Max);
    f("sprites", &Monster9::sprites);
}

void Monster9::onStart() {
    carread::rivalSearch(*this, _carParent, _autoCar);
    ready_ = carread::require(*this, {{"trans_tombstone1", static_cast<bool>(trans_tombstone1)},
                                      {"trans_tombstone2", static_cast<bool>(trans_tombstone2)},
                                      {"trans_tombstone3", static_cast<bool>(trans_tombstone3)},
                                      {"trans_Min1", static_cast<bool>(trans_Min1)},
                                      {"trans_Max1", static_cast<bool>(trans_Max1)},
                                      {"trans_Min2", static_cast<bool>(trans_Min2)},
                                      {"trans_Max2", static_cast<bool>(trans_Max2)},
                                      {"trans_Min3", static_cast<bool>(trans_Min3)},
                                      {"trans_Max3", static_cast<bool>(trans_Max3)}});
    // The markers are dereferenced below without further checks, which relies on this return. It
    // also skips the sprite fades.
    if (!ready_) return;
    const engine::SceneObject* mins[3] = {trans_Min1.get(), trans_Min2.get(), trans_Min3.get()};
    const engine::SceneObject* maxs[3] = {trans_Max1.get(), trans_Max2.get(), trans_Max3.get()};
    for (int i = 0; i < 3; ++i) {
        amplitudes_[i] = bobbing::amplitude(*mins[i], *maxs[i]);
        // The rest point lies one amplitude above the lower marker, so a sine of -1 brings the
        // stone down to that marker. With the marker at y = 1 and an amplitude of 0.5 the stone
        // rests at 1.5 and travels from 1 to 2. Positions are local, so a stone and its markers
        // need the same parent space.
        bases_[i] = mins[i]->transform().localPosition() + engine::Vec3(0, amplitudes_[i], 0);
        Place(i);
    }
    // Empty entries are skipped. Half a second out and half a second back make a cycle of one
    // second, repeated without end.
    for (auto& sprite : sprites)
        if (sprite)
            engine::Tween::alpha(sprite.get(), 0, 0.5f)
                .ease(engine::Ease::InOutSine)
                .loops(-1, engine::LoopType::Yoyo);
}

void Monster9::Place(int i) {
    engine::SceneObject* stones[3] = {trans_tombstone1.get(), trans_tombstone2.get(), trans_tombstone3.get()};
    const float phases[3] = {timer1, timer2, timer3};
    // The stone is tested again because this also runs on later frames, when it may be gone. i
    // must be 0, 1 or 2.
    if (engine::SceneObject* stone = stones[i])
        stone->transform().setLocalPosition(
            bases_[i] + engine::Vec3(0, bobbing::sinDegrees(phases[i]) * amplitudes_[i], 0));
}

void Monster9::onFrame() {
    if (!ready_) return;
    if (auto c = carread::coefficient(_carParent, _autoCar))
        targetSpeed_ = engine::lerp(speed_Min, speed_Max, *c);
    currentSpeed_ = bobbing::smooth(currentSpeed_, targetSpeed_);
    const float step = static_cast<float>(engine::Time::delta()) * currentSpeed_;
    timer1 = bobbing::advance(timer1, step, true);
    timer2 = bobbing::advance(timer2, step, true);
    timer3 = bobbing::advance(timer3, step, true);
    for (int i = 0; i < 3; ++i) Place(i);
}

}  // namespace game
