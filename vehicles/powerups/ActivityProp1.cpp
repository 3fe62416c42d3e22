/*
 * The first touch by a player's body or wheel becomes a single delivery: the pickup disables its
 * collider, finds the car above the touching object, chooses anchors by type, and moves its
 * effects under them before playing them. That order matters, because an effect still parented to
 * the pickup would be deactivated and destroyed with it.
 */
#include "vehicles/powerups/ActivityProp1.h"

#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "vehicles/CarParent.h"
#include "vehicles/powerups/PropEffect.h"

namespace game {

void ActivityProp1::declareFields(engine::Fields<ActivityProp1>& f) {
    f("m_collider", &ActivityProp1::m_collider);
    f("m_effect1", &ActivityProp1::m_effect1);
    f("m_effect2", &ActivityProp1::m_effect2);
    f("m_type", &ActivityProp1::m_type);
    f("m_anchor1", &ActivityProp1::m_anchor1);
    f("m_anchor2", &ActivityProp1::m_anchor2);
}

void ActivityProp1::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter) return;
    engine::SceneObject& o = other.object();
    if (!o.compareTag("Player") && !o.compareTag("Wheel")) return;
    engine::Collider* own = m_collider.get();
    // The disabled collider doubles as the mark for a used pickup: when a second part of the car
    // enters in the same step, its call ends here.
    if (!own || !own->enabled()) return;
    own->setEnabled(false);
    if (CarParent* car = o.getInParents<CarParent>()) {
        switch (m_type) {
            case enum_Activity0315::jump:
                m_anchor1 = car->m_effect1Trans;
                // A null second anchor means m_effect2 is not played for this type, even when it
                // is set.
                m_anchor2 = nullptr;
                break;
            case enum_Activity0315::accelerate:
                m_anchor1 = car->m_effect2Trans;
                m_anchor2 = car->m_effect3Trans;
                break;
            case enum_Activity0315::wheelsBurning:
                m_anchor1 = car->m_effect4Trans;
                m_anchor2 = car->m_effect5Trans;
                break;
            case enum_Activity0315::halloween:
                m_anchor1 = car->m_transHalloweenEffect;
                m_anchor2 = car->m_effect2Trans;
                break;
            case enum_Activity0315::Xmas:
                m_anchor1 = car->m_transXmasEffect;
                m_anchor2 = nullptr;
                break;
        }
        for (auto [effect, anchor] :
             {std::pair{m_effect1.get(), m_anchor1.get()}, {m_effect2.get(), m_anchor2.get()}})
            if (effect && anchor) {
                // The parent must change before Play: PropEffect::Play zeroes the local pose,
                // which lands on the anchor only once the anchor is the parent, and
                // PropEffect2::Play reads its parent to get its offset.
                effect->transform().setParent(&anchor->transform(), true);
                effect->Play(car);
            }
    } else {
        engine::log::error("找不到玩家车辆脚本，碰撞体为：" + o.name());
    }
    object().setActive(false);
    engine::destroy(&object(), 1);
}

}  // namespace game
