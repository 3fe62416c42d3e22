/*
 * Moves the cloud to a random offset and starts one endless tween back to its original x, so no
 * per-frame code is needed.
 */
#include "menus/title/TitleCloud.h"

#include "platform/anim/tween.h"
#include "platform/base/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace game {

void TitleCloud::onStart() {
    const float side = engine::Random::range(0, 2) == 0 ? -1.f : 1.f;
    const float distance = engine::Random::range(5.f, 10.f);
    const float speed = engine::Random::range(1.f, 2.f);
    engine::Transform& t = transform();
    engine::Vec3 p = t.localPosition();
    const float home = p.x;
    p.x += side * distance;
    t.setLocalPosition(p);
    // One way takes twice distance / speed: distance 6 at speed 1.5 gives 8 s, and Yoyo then runs
    // it backwards.
    engine::Tween::localPositionX(&object(), home, 2 * distance / speed)
        .ease(engine::Ease::InOutSine)
        .loops(-1, engine::LoopType::Yoyo)
        .target(&object());
}

}  // namespace game
