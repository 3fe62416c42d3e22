/*
 * Widens a list's content and shifts its items once, at creation, by an amount taken from the
 * camera's aspect. onStart then resets the enclosing scroll view, after the new width and item
 * positions are in place.
 */
#include "menus/lists/ContentBorderAdapter.h"

#include <cmath>

#include "core/app/App.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"

namespace game {

// The fraction is cut before 240 is added: at aspect 2 the product is about 513.3, so the shift is
// 513 + 240 = 753.
float ContentBorderAdapter::ShiftFor(float aspect) { return std::trunc((aspect - 1.3333334f) * 770) + 240; }

void ContentBorderAdapter::onCreate() {
    if (!contentWidget) contentWidget = object().get<engine::ui::Widget>();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        App::LogWarning("ContentBorderAdapter '" + object().name() +
                        "': no main camera; the list keeps its width");
        return;
    }
    const float a = ShiftFor(camera->aspect());
    // Width and positions are added to, not set, so running this twice would widen and shift the
    // list twice.
    if (engine::ui::Widget* w = contentWidget.get()) w->setWidth(w->width() + 2 * a + 350);
    for (engine::Transform* child : transform().children())
        child->setLocalPosition(child->localPosition() + engine::Vec3{a, 0, 0});
}

void ContentBorderAdapter::onStart() {
    if (engine::ui::ScrollView* sv = object().getInParents<engine::ui::ScrollView>()) sv->resetPosition();
}

}  // namespace game
