/*
 * Drives the whole strip of cars: an opening slide, dragging, the spring back into range and
 * random hops. onStart derives the limits from the screen's aspect and sets isMove; onFrame then
 * slides the strip until it passes _Left or a press clears the flag. Dragging works on screen
 * points stored at the press, and MoveCars, which DragCar also calls with its own points, turns
 * them into moves of the physics bodies. HopLoop runs beside all this and pauses while isDragging
 * is set.
 */
#include "menus/lists/DragCars.h"

#include <algorithm>
#include <sstream>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "menus/lists/DragCar.h"
#include "platform/anim/position_tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/physics/body2d.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"

namespace game {

void DragCars::declareFields(engine::Fields<DragCars>& f) {
    f("Cars", &DragCars::Cars);
    f("_Speed", &DragCars::_Speed);
    f("minAspect", &DragCars::minAspect);
    f("maxAspect", &DragCars::maxAspect);
    f("_Left", &DragCars::_Left);
    f("_Right", &DragCars::_Right);
    f("isMove", &DragCars::isMove);
    f("isDragging", &DragCars::isDragging);
    f("carsFollowDrag", &DragCars::carsFollowDrag);
    f("positionTween", &DragCars::positionTween);
}

engine::Vec3 DragCars::ScreenPointOf(const engine::Vec3& world) {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the point passes through unchanged, as in WorldPointOf, so the two
    // conversions still match.
    return camera ? camera->worldToScreenPoint(world) : world;
}

engine::Vec3 DragCars::WorldPointOf(const engine::Vec3& screen) {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->screenToWorldPoint(screen) : screen;
}

void DragCars::MoveCars(const std::vector<engine::Ref<engine::SceneObject>>& cars,
                        std::vector<engine::Vec3>& screenPoints, float dx) {
    for (size_t i = 0; i < cars.size() && i < screenPoints.size(); ++i) {
        // The caller's points are updated in place, so successive deltas add up. This happens
        // before the body check, so a car without a body has its point shifted but is not moved.
        screenPoints[i].x += dx;
        engine::SceneObject* car = cars[i].get();
        engine::Body2D* body = car ? car->get<engine::Body2D>() : nullptr;
        if (!body) continue;
        const engine::Vec3 p = WorldPointOf(screenPoints[i]);
        // Pulls the target 1% towards the world origin: x 10 becomes 9.9.
        body->moveTo({p.x * 0.99f, p.y * 0.99f});
    }
}

void DragCars::onStart() {
    if (MgrAudio* audio = App::Audio())
        musicSource = audio->PlayAudioOn(&object(), "loop9_you-got-this", true);
    carScreenPoints.assign(Cars.size(), {});
    if (!positionTween) positionTween = object().get<engine::PositionTween>();
    engine::Camera* camera = engine::Camera::main();
    const float aspect = camera ? camera->aspect() : maxAspect;
    std::ostringstream line;
    line << aspect;
    App::Log(line.str());
    // std::clamp needs its low bound not to exceed the high one; min and max ensure that even if
    // the two fields are set in reverse.
    const float a = std::clamp(aspect, std::min(minAspect, maxAspect), std::max(minAspect, maxAspect));
    // The resting range depends on the aspect. If minAspect were 1.3 and maxAspect 1.8, an aspect
    // of 1.5 would give _Left 0.3 * 10 = 3 and _Right 0.2 * 8 - 20 = -18.4.
    _Left = (maxAspect - a) * 10;
    _Right = (a - minAspect) * 8 - 20;
    transform().setPosition({_Right, 0, 0});
    isMove = true;
    startRoutine("HopLoop", HopLoop());
}

void DragCars::onFrame() {
    if (!isMove) return;
    engine::Transform& t = transform();
    // The step that passes _Left is not cut short; the next frame finds x beyond it, puts the
    // strip exactly on _Left and ends the slide.
    if (t.position().x <= _Left) {
        t.translate(t.right() * (_Speed * static_cast<float>(engine::Time::delta())));
    } else {
        isMove = false;
        t.setPosition({_Left, 0, 0});
    }
}

engine::Routine DragCars::HopLoop() {
    float t = 0;
    for (;;) {
        if (isDragging) {
            // A drag restarts the count but keeps hoppedCars, so cars that hopped in the
            // broken-off round stay excluded.
            t = 0;
        } else {
            t += 0.5f;
            // t grows by 0.5 per half-second pass, so the first hop comes on the third pass.
            if (t >= 1.5f) {
                HopRandomCar();
                // The threshold is drawn anew on each pass, between 1.6 and 3.0. A round thus
                // never ends at t 1.5, may end at 2.0 or 2.5 and ends at 3.0 at the latest, which
                // makes two to four calls of HopRandomCar.
                if (t >= engine::Random::range(0.1f, 1.5f) + 1.5f) {
                    t = 0;
                    hoppedCars.clear();
                }
            }
        }
        co_await engine::wait::seconds(0.5);
    }
}

void DragCars::HopRandomCar() {
    const int n = static_cast<int>(Cars.size());
    // The loop below draws until it finds an index that has not hopped; once all have, it would
    // never end.
    if (n == 0 || static_cast<int>(hoppedCars.size()) >= n) return;
    int i = 0;
    do {
        i = engine::Random::range(0, n);
    } while (std::find(hoppedCars.begin(), hoppedCars.end(), i) != hoppedCars.end());
    // Noted before the body is looked up, so an entry without a car or body still uses up its
    // turn.
    hoppedCars.push_back(i);
    engine::SceneObject* car = Cars[static_cast<size_t>(i)].get();
    if (engine::Body2D* body = car ? car->get<engine::Body2D>() : nullptr)
        body->addForce({0, kHopImpulse}, engine::ForceMode::Impulse);
}

// Takes each point 0.1 above the car's position, unlike the snapshot in DragCar. An entry whose
// car is gone keeps its earlier point.
void DragCars::SnapshotCarPositions() {
    carScreenPoints.resize(Cars.size());
    for (size_t i = 0; i < Cars.size(); ++i)
        if (engine::SceneObject* car = Cars[i].get())
            carScreenPoints[i] = ScreenPointOf(car->transform().position() + engine::Vec3{0, 0.1f, 0});
}

void DragCars::SpringBack() {
    const float x = transform().position().x;
    // Inside the range the strip stays where it was released; beyond it, the tween runs to the
    // nearer limit.
    if (x <= _Left && x >= _Right) return;
    engine::PositionTween* tween = positionTween.get();
    if (!tween) return;
    tween->from = transform().localPosition();
    tween->to = {x > _Left ? _Left : _Right, 0, 0};
    tween->direction = 1;
    tween->resetToBeginning();
    tween->playForward();
}

void DragCars::OnPress(bool pressed) {
    isMove = false;
    if (pressed) {
        stripScreenPoint = ScreenPointOf(transform().position());
        SnapshotCarPositions();
        return;
    }
    // DragCar calls SpringBack on release as well, so both ways of dragging end in the same range.
    SpringBack();
    // Lets HopLoop count again.
    isDragging = false;
}

void DragCars::OnDrag(engine::Vec2 delta) {
    // No more dragging once a car is chosen; DragCar sets this flag when its scene load is
    // accepted.
    if (DragCar::IsPress) return;
    isDragging = true;
    stripScreenPoint.x += delta.x;
    engine::Transform& t = transform();
    t.setPosition(WorldPointOf(stripScreenPoint));
    const engine::Vec3 p = t.position();
    // The hard stops of a drag are kDragMin and kDragMax, not the _Left and _Right that SpringBack
    // returns to on release.
    if (p.x >= kDragMax || p.x <= kDragMin) {
        carsFollowDrag = false;
        SnapshotCarPositions();
        t.setPosition({p.x >= kDragMax ? kDragMax : kDragMin, p.y, 0});
        return;
    }
    carsFollowDrag = true;
    MoveCars(Cars, carScreenPoints, delta.x);
}

}  // namespace game
