/*
 * While enabled, waits for the scroll view's drags to end, picks a child and starts a spring on
 * the panel. onEnable() links the component to the scroll view and onDisable() undoes the link, so
 * the stored reference and token are meaningful only in between. recenter() just chooses;
 * centerOn() does the moving and can also be called directly with a chosen child.
 */
#include "platform/ui/center_on_child.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/spring.h"

namespace engine::ui {
namespace {

// The clip centre in the panel's local units.
Vec3 viewCentre(const Panel& p) { return Vec3((p.clipMin() + p.clipMax()) * 0.5f); }

}  // namespace

void CenterOnChild::onEnable() {
    ScrollView* sv = object().getInParents<ScrollView>();
    if (!sv) {
        log::warning("ui: CenterOnChild on '" + object().name() + "' has no scroll view above it; disabled");
        setEnabled(false);
        return;
    }
    scrollView_ = sv;
    sv->centerOnChild = this;
    token_ = sv->onDragFinished.add([this] { recenter(); });
}

void CenterOnChild::onDisable() {
    if (ScrollView* sv = scrollView_.get()) {
        sv->onDragFinished.remove(token_);
        // Another CenterOnChild may have taken the slot since, so it is cleared only if it still
        // names this one.
        if (sv->centerOnChild.get() == this) sv->centerOnChild.reset();
    }
    scrollView_.reset();
    token_ = 0;
}

void CenterOnChild::recenter() {
    ScrollView* sv = scrollView_.get();
    Panel* p = sv ? sv->panel() : nullptr;
    if (!p) return;
    // Where the content would come to rest if it glided on: the child nearest the centre then.
    Vec3 glide = sv->currentMomentum();
    Vec3 glideMove =
        sv->dragEffect == DragEffect::None ? Vec3{} : springDampen(glide, sv->dampenStrength, 2.f);
    Vec3 scale = p->transform().localScale();
    // The clip centre is in the panel's local units, so the glide is divided by the panel's scale
    // to match; an axis of zero scale counts as no glide.
    Vec3 glideLocal{scale.x != 0 ? glideMove.x / scale.x : 0, scale.y != 0 ? glideMove.y / scale.y : 0, 0};
    // Content gliding by +30 brings to the centre what now lies at -30, hence the subtraction.
    Vec3 centre = viewCentre(*p) - glideLocal;
    const Transform& panelT = p->transform();
    SceneObject* best = nullptr;
    float bestDistance = INFINITY;
    for (Transform* c : transform().children()) {
        SceneObject& o = c->object();
        if (!o.isActiveInTree()) continue;
        Vec3 d = panelT.toLocalPoint(c->position()) - centre;
        if (sv->movement == Movement::Horizontal) d.y = 0;
        if (sv->movement == Movement::Vertical) d.x = 0;
        d.z = 0;
        // The strict comparison keeps the earlier child when two are equally near.
        if (d.length() < bestDistance) {
            bestDistance = d.length();
            best = &o;
        }
    }
    if (best) centerOn(best);
}

void CenterOnChild::centerOn(SceneObject* child) {
    ScrollView* sv = scrollView_.get();
    Panel* p = sv ? sv->panel() : nullptr;
    if (!p || !child) return;
    const Transform& panelT = p->transform();
    Vec3 offset = viewCentre(*p) - panelT.toLocalPoint(child->transform().position());
    Vec3 scale = panelT.localScale();
    // The offset is in the panel's local units but localPosition is in its parent's: at scale 2,
    // an offset of 10 moves the panel by 20.
    Vec3 delta{offset.x * scale.x, offset.y * scale.y, 0};
    if (sv->movement == Movement::Horizontal) delta.y = 0;
    if (sv->movement == Movement::Vertical) delta.x = 0;
    PanelSpring* spring = PanelSpring::begin(&p->object(), panelT.localPosition() + delta, springStrength);
    if (spring) {
        // The spring belongs to the panel's object and can outlast this component, so the callback
        // holds a Ref and checks it instead of capturing a raw pointer.
        Ref<CenterOnChild> self(this);
        spring->onFinished.add([self] {
            if (CenterOnChild* c = self.get()) c->onFinished();
        });
    }
    centeredObject = child;
    onCenter(child);
}

}  // namespace engine::ui
