/*
 * Moves an object toward a target local position, one spring step per frame. begin reuses or adds
 * the component and resets its handlers, target and strength; step then moves through Panel::shift
 * when the object has a panel, or sets the position directly.
 */
#include "platform/ui/panel_spring.h"

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"
#include "platform/ui/panel.h"
#include "platform/ui/spring.h"

namespace engine::ui {

PanelSpring* PanelSpring::begin(SceneObject* panelObject, const Vec3& targetLocalPosition, float strength) {
    if (!panelObject) {
        log::warning("ui: PanelSpring::begin on an empty object");
        return nullptr;
    }
    PanelSpring* s = panelObject->get<PanelSpring>();
    if (!s) s = panelObject->add<PanelSpring>();
    s->onFinished.clear();
    s->target = targetLocalPosition;
    s->strength = strength;
    s->setEnabled(true);
    return s;
}

void PanelSpring::onFrame() { step(static_cast<float>(Time::realDelta())); }

void PanelSpring::step(float dt) {
    Transform& t = transform();
    Vec3 before = t.localPosition();
    Vec3 after = springLerp(before, target, strength, dt);
    bool done = (target - after).length() < 0.1f;
    if (done) after = target;
    if (Panel* p = object().get<Panel>())
        p->shift(after - before);
    else
        t.setLocalPosition(after);
    if (!done) return;
    // Switched off before the handlers run, so a handler that starts the spring again is not
    // undone afterwards.
    setEnabled(false);
    onFinished();
}

}  // namespace engine::ui
