#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/alpha_tween.h"
#include "platform/anim/position_tween.h"
#include "platform/anim/scale_tween.h"
#include "platform/base/rect.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "platform/ui/texture.h"

namespace engine {
class Camera;
class Texture2D;
}  // namespace engine

namespace game {

class DragPicture;

// The race's photos: captures from the camera pickups (flash, shutter, a preview flying off), three photo
// slots under PictureContains, the photo wall after the finish, and the way back to the garage.
//
// Built differently from a plain reading of the design, on purpose:
// - once ShowPhotoWall has begun, AddPhoto stores nothing (the capture still flashes and previews);
// - a capture started while an earlier one shows its preview ends that one's preview steps and restores
//   the 1 s duration; a capture requested while another is before its photo is stored waits for it.
class jirping : public engine::ComponentT<jirping> {
   public:
    static constexpr int kSlots = 3;
    static constexpr const char* kGarageScene = "selectcarnew2";

    static inline engine::Ref<jirping> mInstance;

    engine::Ref<engine::ui::Texture> image;
    engine::Ref<engine::PositionTween> previewMove;
    engine::Ref<engine::ScaleTween> previewScale;
    engine::Ref<engine::AlphaTween> flashTween;
    engine::Ref<engine::SceneObject> photoFrame;
    std::string _ExpName;
    engine::Ref<engine::SceneObject> PictureContains;
    std::vector<engine::Ref<engine::ui::Texture>> photos;
    int32_t photoCount = 0;
    std::vector<std::string> shutterSounds{"camera-shot"};
    engine::Ref<DragPicture> m_curDragPicture;
    std::vector<engine::Ref<DragPicture>> m_dragPictures;

    static void declareFields(engine::Fields<jirping>& f);

    // Captures the whole screen from the main camera.
    void TakePhoto();
    engine::Routine CapturePhoto(engine::Ref<engine::Camera> camera, engine::Rect rect);
    // Renders the camera once into a temporary target and reads rect from (0, 0) of it into texture. The
    // drawing is done by this frame's render pass, with the other cameras; the routine ends after it.
    engine::Routine RenderCameraToTexture(engine::Ref<engine::Camera> camera, engine::Rect rect,
                                          std::shared_ptr<engine::Texture2D> texture);
    void AddPhoto(const std::shared_ptr<engine::Texture2D>& texture);
    // Runs on the finish line's object; ends at once when this wall is gone.
    engine::Routine ShowPhotoWall();
    engine::Routine DiscardPhoto(engine::Ref<engine::ui::Texture> photo);
    void RefreshPhotoDepths();
    void BringPhotoToFront(DragPicture* picture);
    // Analytics, the "Return" buttons off, the garage scene after delay, photos cleared.
    void LeaveRace(float delay);

    bool wallStarted() const { return wallStarted_; }
    bool previewing() const { return previewing_; }

    void onStart() override;

   private:
    engine::Routine PreviewSteps();
    void EndPreview();
    // Makes the next photo's texture outside the capture frame.
    void PrepareTexture();

    bool capturing_ = false;  // a capture between its end-of-frame wait and its stored photo
    bool previewing_ = false;
    bool wallStarted_ = false;
    engine::RoutineHandle preview_;
    std::shared_ptr<engine::Texture2D> nextTexture_;
};

}  // namespace game
