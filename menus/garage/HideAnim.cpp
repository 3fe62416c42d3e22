/*
 * Ties one object's active flag to the own renderer's visibility, and copies another object's
 * world position each frame.
 */
#include "menus/garage/HideAnim.h"

#include "platform/render/renderer.h"
#include "platform/scene/transform.h"

namespace game {

void HideAnim::onStart() {
    engine::Renderer* own = object().get<engine::Renderer>();
    // With no renderer on this object, go_Hide starts switched off as well.
    if (!own || !own->isVisible()) onInvisible();
}

void HideAnim::onInvisible() {
    if (engine::SceneObject* hide = go_Hide.get())
        if (hide->isActiveInTree()) hide->setActive(false);
}

void HideAnim::onVisible() {
    if (engine::SceneObject* hide = go_Hide.get())
        if (!hide->isActiveInTree()) hide->setActive(true);
}

void ItemFollow::onFrame() {
    if (engine::SceneObject* follow = followTrs.get())
        transform().setPosition(follow->transform().position());
}

}  // namespace game
