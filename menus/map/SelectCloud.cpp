/*
 * Moves a row of clouds on each physics step and wraps them from right to left. Clouds, LeftBorder
 * and RightBorder are parallel lists matched by index.
 */
#include "menus/map/SelectCloud.h"

#include "platform/anim/alpha_tween.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"

namespace game {

void SelectCloud::onPhysicsStep() {
    const float step = static_cast<float>(engine::Time::fixedStep());
    for (size_t i = 0; i < Clouds.size(); ++i) {
        engine::SceneObject* cloud = Clouds[i].get();
        if (!cloud) continue;
        // Later indexes would lack a border too, so the loop ends here.
        if (i >= LeftBorder.size() || i >= RightBorder.size()) {
            if (!warned_) engine::log::warning("SelectCloud: clouds without borders are skipped");
            warned_ = true;
            break;
        }
        engine::Transform& t = cloud->transform();
        // A cloud past its border keeps drifting while it fades and jumps only at alpha 0.05 or
        // less, so the jump is hardly seen. Without a sprite it jumps at once.
        if (t.localPosition().x > RightBorder[i]) {
            engine::AlphaTween* fade = cloud->get<engine::AlphaTween>();
            if (fade) fade->playForward();
            const engine::SpriteRenderer* sprite = cloud->get<engine::SpriteRenderer>();
            if (!sprite || sprite->color.a <= 0.05f) {
                t.setLocalPosition({LeftBorder[i], t.localPosition().y, 0});
                if (fade) fade->playReverse();
            }
        }
        // Drawn anew for each cloud and step, so the speed jitters around the middle of the range.
        const float speed = engine::Random::range(SpeedLeftlim, SpeedRightLim);
        t.translate(t.right() * (speed * step));
    }
}

}  // namespace game
