#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// A level's seasonal decorations: ApplyActivities switches on the objects of the first running activity
// it knows.
class ActivityManager : public engine::ComponentT<ActivityManager> {
   public:
    std::vector<engine::Ref<engine::SceneObject>> m_objs202305;
    std::vector<engine::Ref<engine::SceneObject>> m_objs202306;
    std::vector<engine::Ref<engine::SceneObject>> m_objsHalloween;
    std::vector<engine::Ref<engine::SceneObject>> m_objsXmas;

    static void declareFields(engine::Fields<ActivityManager>& f) {
        f("m_objs202305", &ActivityManager::m_objs202305);
        f("m_objs202306", &ActivityManager::m_objs202306);
        f("m_objsHalloween", &ActivityManager::m_objsHalloween);
        f("m_objsXmas", &ActivityManager::m_objsXmas);
    }

    void ApplyActivities();
};

}  // namespace game
