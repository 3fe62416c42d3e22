#pragma once

#include <memory>

#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/scene_object.h"

namespace engine::ui {
class Texture;
}
namespace engine {
class Texture2D;
}

namespace game {

// Shared steps of the promotion tiles.
namespace promotile {

// Drags that start on a tile scroll the view it sits in, as drags on the view's panel do.
void RelayDragsToScrollView(engine::SceneObject& tile);
// A picture arrived: the texture takes it at the given size, as does the tile's box collider; the
// placeholder and the loading indicator go.
void ShowPicture(engine::SceneObject& tile, engine::ui::Texture* texture,
                 std::shared_ptr<engine::Texture2D> picture, engine::Vec2 size,
                 engine::Ref<engine::SceneObject>& empty, engine::Ref<engine::SceneObject>& loading);

}  // namespace promotile
}  // namespace game
