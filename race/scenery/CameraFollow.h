#pragma once

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Moves its camera after a target with offsets, within bounds given for _DefaultResolution and widened or
// narrowed in x for the camera's aspect. Both bounds (0, 0) mean no bounds.
class CameraFollow : public engine::ComponentT<CameraFollow> {
   public:
    engine::Vec2 _DefaultResolution{1024, 768};
    float _XSmooth = 1;
    float _YSmooth = 1;
    engine::Vec2 _MaxXAndY;
    engine::Vec2 _MinXAndY;
    engine::Ref<engine::SceneObject> _Target;
    float _XOffset = 0;
    float _YOffset = 0;
    bool clampEnabled = false;

    static void declareFields(engine::Fields<CameraFollow>& f) {
        f("_DefaultResolution", &CameraFollow::_DefaultResolution);
        f("_XSmooth", &CameraFollow::_XSmooth);
        f("_YSmooth", &CameraFollow::_YSmooth);
        f("_MaxXAndY", &CameraFollow::_MaxXAndY);
        f("_MinXAndY", &CameraFollow::_MinXAndY);
        f("_Target", &CameraFollow::_Target);
        f("_XOffset", &CameraFollow::_XOffset);
        f("_YOffset", &CameraFollow::_YOffset);
    }

    void onCreate() override;
    void onLateFrame() override;
};

}  // namespace game
