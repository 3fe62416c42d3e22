#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// The poster carousel: every `interval` seconds, or on a request, all posters step by MoveDis and the one
// that leaves an end is put back at the other end. Needs three posters or more.
class PosterMove : public engine::ComponentT<PosterMove> {
   public:
    engine::Curve _AniCurve;
    std::vector<engine::Ref<engine::SceneObject>> _PosterLists;
    int32_t MoveDis = 532;
    float MoveTime = 1;
    std::vector<engine::Vec3> targets;
    bool isMove = false;
    float interval = 5;
    float timer = 0;

    static void declareFields(engine::Fields<PosterMove>& f) {
        f("_AniCurve", &PosterMove::_AniCurve);
        f("_PosterLists", &PosterMove::_PosterLists);
        f("MoveDis", &PosterMove::MoveDis);
        f("MoveTime", &PosterMove::MoveTime);
        f("targets", &PosterMove::targets);
        f("isMove", &PosterMove::isMove);
        f("interval", &PosterMove::interval);
        f("timer", &PosterMove::timer);
    }

    // +1 moves the posters left, -1 right.
    void Move(int direction);
    engine::Routine Step(int direction);
    void Wrap(int direction);

    void onFrame() override;

   private:
    std::vector<engine::SceneObject*> Posters() const;
};

}  // namespace game
