/*
 * Holds two steps that promotion tiles share: passing touches on to the surrounding scroll view,
 * and swapping the placeholder for a picture once it has arrived. Both work on the tile object
 * handed in and keep no state of their own.
 */
#include "promo/PromoTile.h"

#include <utility>

#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"
#include "platform/ui/listener.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/texture.h"

namespace game::promotile {

void RelayDragsToScrollView(engine::SceneObject& tile) {
    engine::ui::ScrollView* view = tile.getInParents<engine::ui::ScrollView>();
    if (!view) return;
    // The handlers hold a Ref instead of the raw pointer and look it up on each event, so a scroll
    // view destroyed before the tile is skipped.
    engine::Ref<engine::ui::ScrollView> ref(view);
    engine::ui::Listener* listener = engine::ui::Listener::get(&tile);
    listener->onPressEvent.add([ref](engine::SceneObject*, bool down) {
        if (engine::ui::ScrollView* v = ref.get()) v->press(down);
    });
    listener->onDragEvent.add([ref](engine::SceneObject*, engine::Vec2) {
        if (engine::ui::ScrollView* v = ref.get()) v->drag();
    });
}

void ShowPicture(engine::SceneObject& tile, engine::ui::Texture* texture,
                 std::shared_ptr<engine::Texture2D> picture, engine::Vec2 size,
                 engine::Ref<engine::SceneObject>& empty, engine::Ref<engine::SceneObject>& loading) {
    if (texture) {
        texture->setMainTexture(std::move(picture));
        texture->setSize(size.x, size.y);
    }
    // The collider takes the picture's size so that the area that reacts to touches matches what
    // is drawn. This happens even when the tile has no texture.
    if (engine::BoxCollider* box = tile.get<engine::BoxCollider>()) box->setSize(size);
    if (engine::SceneObject* e = empty.get()) engine::destroy(e);
    if (engine::SceneObject* l = loading.get()) engine::destroy(l);
    loading.reset();
}

}  // namespace game::promotile
