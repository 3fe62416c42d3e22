#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// One link of an endless strip (a car room, or a segment of the driver row): each frame it moves segments
// so that the strip wraps round in both directions. Strips are never clamped.
class ButtonTrigger : public engine::ComponentT<ButtonTrigger> {
   public:
    float m_offset = 17.285f;
    engine::Ref<engine::SceneObject> m_trans_Parent;
    engine::Ref<ButtonTrigger> m_preButtonTrigger;
    engine::Ref<ButtonTrigger> m_nextButtonTrigger;
    engine::Ref<engine::SceneObject> m_leftEdge;
    engine::Ref<engine::SceneObject> m_rightEdge;
    bool m_isChooseDriver = false;
    float m_offsetWithNext = 0;
    float m_offsetWithPre = 0;

    static void declareFields(engine::Fields<ButtonTrigger>& f) {
        f("m_offset", &ButtonTrigger::m_offset);
        f("m_trans_Parent", &ButtonTrigger::m_trans_Parent);
        f("m_preButtonTrigger", &ButtonTrigger::m_preButtonTrigger);
        f("m_nextButtonTrigger", &ButtonTrigger::m_nextButtonTrigger);
        f("m_leftEdge", &ButtonTrigger::m_leftEdge);
        f("m_rightEdge", &ButtonTrigger::m_rightEdge);
        f("m_isChooseDriver", &ButtonTrigger::m_isChooseDriver);
        f("m_offsetWithNext", &ButtonTrigger::m_offsetWithNext);
        f("m_offsetWithPre", &ButtonTrigger::m_offsetWithPre);
    }

    void onCreate() override;
    void onFrame() override;

    void AttachAfterPrevious();
    void AttachBeforeNext();
    float X() const { return transform().position().x; }
};

}  // namespace game
