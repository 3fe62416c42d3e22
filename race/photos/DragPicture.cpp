/*
 * Turns presses and drags on one photo into calls on the wall held in jirping::mInstance. held_
 * and touchId_ tie a hold to one finger: a press sets them, and drags and the letting go count
 * only while held_ is true. The wall's m_curDragPicture names the photo now held, so a press on
 * another photo can end the earlier hold first.
 */
#include "race/photos/DragPicture.h"

#include "platform/anim/scale_tween.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"
#include "platform/ui/pointer.h"
#include "race/photos/jirping.h"
#include "race/setup/RaceHelpers.h"

namespace game {

void DragPicture::onCreate() {
    textures.clear();
    for (auto* texture : object().getAllInChildren<engine::ui::Texture>(true)) textures.push_back(texture);
    baseDepth = textures.empty() ? 0 : textures.front()->depth();
}

void DragPicture::SetDepthOffset(int offset) {
    // Counts from baseDepth, not from the current depth, so repeated calls do not add up; the
    // textures all end at the same depth.
    for (auto& texture : textures)
        if (texture) texture->setDepth(baseDepth + offset);
}

void DragPicture::Release() {
    held_ = false;
    touchId_ = 0;
    dragging_ = false;
    wantsDrag_ = false;
}

void DragPicture::onPress(bool down) {
    const engine::ui::Current& current = engine::ui::current();
    jirping* wall = jirping::mInstance.get();
    if (down) {
        if (!interactable || held_) return;
        touchId_ = current.touchId;
        dragStartTime_ = engine::Time::realNow() + pressAndHoldDelay;
        wantsDrag_ = false;
        held_ = true;
        race::PlayMultAudio("button_press");
        if (auto* scale = object().get<engine::ScaleTween>()) scale->playForward();
        if (auto* texture = object().get<engine::ui::Texture>()) texture->setAnchor(nullptr);
        if (!wall) return;
        // The earlier photo loses its hold without being discarded; its finger's later release
        // then fails the held_ test below.
        if (DragPicture* previous = wall->m_curDragPicture.get(); previous && previous != this)
            previous->Release();
        wall->BringPhotoToFront(this);
        wall->RefreshPhotoDepths();
        wall->m_curDragPicture = this;
        return;
    }
    if (!held_ || current.touchId != touchId_) return;
    Release();
    if (!wall) return;
    if (wall->m_curDragPicture.get() == this) wall->m_curDragPicture = nullptr;
    if (auto* texture = object().get<engine::ui::Texture>()) wall->startRoutine(wall->DiscardPhoto(texture));
    race::SetOwnCollidersEnabled(object(), false);
}

void DragPicture::onDragStart() {
    if (held_) DragDropItem::onDragStart();
}

void DragPicture::onDrag(engine::Vec2 delta) {
    if (held_) DragDropItem::onDrag(delta);
}

}  // namespace game
