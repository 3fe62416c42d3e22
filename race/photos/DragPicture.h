#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/ui/drag_drop_item.h"
#include "platform/ui/texture.h"

namespace game {

// A photo slot of the photo wall: pressed, it comes to the front and follows the finger; let go by the
// pressing finger, it is thrown away once.
class DragPicture : public engine::ComponentT<DragPicture, engine::ui::DragDropItem> {
   public:
    std::vector<engine::Ref<engine::ui::Texture>> textures;  // itself and its descendants
    int baseDepth = 0;

    static void declareFields(engine::Fields<DragPicture>& f) {
        f("interactable", &DragPicture::interactable);
        f("pressAndHoldDelay", &DragPicture::pressAndHoldDelay);
        f("restriction", &DragPicture::restriction);
    }

    void SetDepthOffset(int offset);
    // Lets go of the hold without throwing the photo away.
    void Release();
    bool held() const { return held_; }

    void onCreate() override;
    void onPress(bool down) override;
    void onDragStart() override;
    void onDrag(engine::Vec2 delta) override;

   private:
    bool held_ = false;
    int touchId_ = 0;
};

}  // namespace game
