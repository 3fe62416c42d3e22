#pragma once

#include "platform/base/ref.h"
#include "platform/scene/fields.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/widget.h"

namespace game {

// One row of the tuning panel: the limit switch and speed, the world-right switch and the push.
struct UI_Prop {
    engine::Ref<engine::ui::Toggle> m_ifUseLimit;
    engine::Ref<engine::ui::InputField> m_inPutFieldLimitSpeed;
    engine::Ref<engine::ui::Toggle> m_ifUseVector3Right;
    engine::Ref<engine::ui::InputField> m_inPutFieldAddForce;

    static void declareFields(engine::Fields<UI_Prop>& f) {
        f("m_ifUseLimit", &UI_Prop::m_ifUseLimit);
        f("m_inPutFieldLimitSpeed", &UI_Prop::m_inPutFieldLimitSpeed);
        f("m_ifUseVector3Right", &UI_Prop::m_ifUseVector3Right);
        f("m_inPutFieldAddForce", &UI_Prop::m_inPutFieldAddForce);
    }
};

}  // namespace game
