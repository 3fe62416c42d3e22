/*
 * Slides a row of posters by one step at a time and keeps it endless by moving the outermost
 * poster to the other end. Both the timer in onFrame and a call to Move set isMove before they
 * start Step, and Step clears it when done, so two steps never overlap.
 */
#include "promo/PosterMove.h"

#include "platform/anim/position_tween.h"
#include "platform/time/clock.h"

namespace game {

// Empty references are left out, so indexes follow this list and not _PosterLists.
std::vector<engine::SceneObject*> PosterMove::Posters() const {
    std::vector<engine::SceneObject*> posters;
    for (const engine::Ref<engine::SceneObject>& p : _PosterLists)
        if (engine::SceneObject* o = p.get()) posters.push_back(o);
    return posters;
}

void PosterMove::onFrame() {
    if (timer > interval) {
        timer = 0;
        // If the interval runs out during a step, the timer just starts over and that turn is
        // skipped.
        if (!isMove) {
            isMove = true;
            startRoutine(Step(-1));
        }
    } else {
        timer += static_cast<float>(engine::Time::delta());
    }
}

void PosterMove::Move(int direction) {
    // Reset even when the request is refused, so an automatic step doesn't follow right after a
    // request.
    timer = 0;
    if (isMove) return;
    isMove = true;
    startRoutine(Step(direction));
}

engine::Routine PosterMove::Step(int direction) {
    std::vector<engine::SceneObject*> posters = Posters();
    if (posters.size() <= 2) {
        isMove = false;
        co_return;
    }
    targets.clear();
    for (engine::SceneObject* p : posters) {
        const engine::Vec3 at = p->transform().localPosition();
        targets.push_back({at.x - static_cast<float>(MoveDis * direction), at.y, 0});
    }
    for (size_t i = 0; i < posters.size(); ++i)
        if (engine::PositionTween* tween = engine::PositionTween::begin(posters[i], MoveTime, targets[i]))
            tween->curve = _AniCurve;
    // The extra 0.2 seconds let the tweens finish; Wrap compares positions and would misjudge
    // posters still in motion.
    co_await engine::wait::seconds(MoveTime + 0.2);
    Wrap(direction);
    isMove = false;
}

void PosterMove::Wrap(int direction) {
    // The list is built again because posters may have gone during the wait.
    std::vector<engine::SceneObject*> posters = Posters();
    if (posters.empty()) return;
    engine::SceneObject* smallest = posters.front();
    engine::SceneObject* largest = posters.front();
    for (engine::SceneObject* p : posters) {
        const float x = p->transform().localPosition().x;
        if (x < smallest->transform().localPosition().x) smallest = p;
        if (x > largest->transform().localPosition().x) largest = p;
    }
    const engine::Vec3 low = smallest->transform().localPosition();
    const engine::Vec3 high = largest->transform().localPosition();
    // With posters at -532, 0 and 532, a step of +1 leaves them at -1064, -532 and 0; the one at
    // -1064 then goes to 0 + 532 = 532 and the row looks as before.
    if (direction > 0)
        smallest->transform().setLocalPosition({high.x + static_cast<float>(MoveDis), high.y, high.z});
    else
        largest->transform().setLocalPosition({low.x - static_cast<float>(MoveDis), low.y, low.z});
}

}  // namespace game
