/*
 * Shows a tint over the coloured components below a root while remembering each one's own colour.
 * collect builds the list; after that a round is begin, then setAlpha for the keyed parts, then
 * apply, because apply reads the alpha flags that begin clears and setAlpha sets.
 */
#include "platform/anim/attachment_colors.h"

#include "platform/render/color_target.h"
#include "platform/scene/scene_object.h"

namespace engine {

void AttachmentColors::collect(SceneObject& root) {
    parts_.clear();
    std::vector<SceneObject*> stack;
    // The walk starts at the children, so colour targets on the root itself are not listed.
    for (Transform* c : root.transform().children()) stack.push_back(&c->object());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<ColorTarget*>(c.get()); t && !c->destroyed()) {
                Part p;
                p.target = c.get();
                p.object = o;
                p.own = t->getColor();
                parts_.push_back(p);
            }
        for (Transform* c : o->transform().children()) stack.push_back(&c->object());
    }
}

void AttachmentColors::begin() {
    for (Part& p : parts_) p.alphaKeyed = false;
}

void AttachmentColors::setAlpha(const SceneObject& part, float alpha) {
    for (Part& p : parts_)
        if (p.object.get() == &part) {
            p.alphaKeyed = true;
            p.alpha = alpha;
        }
}

void AttachmentColors::apply(const Color& tint) {
    for (Part& p : parts_) {
        Component* c = p.target.get();
        auto* t = dynamic_cast<ColorTarget*>(c);
        if (!t) continue;
        Color now = t->getColor();
        // With own red 1 and tint 0.5, 0.5 is written. If 0.8 is read back next time, someone else
        // set it, so 0.8 becomes the own red and 0.4 is shown. Without this test the tint would be
        // applied again to its own result.
        if (p.hasWritten && now != p.written) p.own = now;
        Color shown = p.own;
        if (p.alphaKeyed) shown.a = p.alpha;
        shown = shown * tint;
        if (!p.hasWritten || shown != now) t->setColor(shown);
        p.written = shown;
        p.hasWritten = true;
    }
}

}  // namespace engine
