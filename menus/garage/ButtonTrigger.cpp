/*
 * Moves strip segments by their m_trans_Parent objects so that a finite chain of linked triggers
 * looks endless. With m_isChooseDriver set, a link that has left the edges moves itself to the far
 * end of its neighbour. Without it, a link between the edges pulls up to two neighbours per side
 * into place. Both ways need the links and both edge markers to be set.
 */
#include "menus/garage/ButtonTrigger.h"

#include "platform/scene/transform.h"

namespace game {

namespace {

float xOf(const engine::Ref<engine::SceneObject>& o) { return o ? o->transform().position().x : 0.f; }

}  // namespace

void ButtonTrigger::onCreate() {
    // The strip with one spacing takes m_offset for both sides; with m_isChooseDriver the two
    // offsets keep the values they were given.
    if (!m_isChooseDriver) m_offsetWithNext = m_offsetWithPre = m_offset;
}

void ButtonTrigger::AttachAfterPrevious() {
    ButtonTrigger* pre = m_preButtonTrigger.get();
    engine::SceneObject* segment = m_trans_Parent.get();
    engine::SceneObject* preSegment = pre ? pre->m_trans_Parent.get() : nullptr;
    if (!segment || !preSegment) return;
    segment->transform().setPosition(preSegment->transform().position() +
                                     engine::Vec3{m_offsetWithPre, 0, 0});
}

void ButtonTrigger::AttachBeforeNext() {
    ButtonTrigger* next = m_nextButtonTrigger.get();
    engine::SceneObject* segment = m_trans_Parent.get();
    engine::SceneObject* nextSegment = next ? next->m_trans_Parent.get() : nullptr;
    if (!segment || !nextSegment) return;
    segment->transform().setPosition(nextSegment->transform().position() -
                                     engine::Vec3{m_offsetWithNext, 0, 0});
}

void ButtonTrigger::onFrame() {
    if (!m_leftEdge || !m_rightEdge) return;
    const float x = X();
    const float left = xOf(m_leftEdge);
    const float right = xOf(m_rightEdge);
    if (m_isChooseDriver) {
        // Past the left edge the segment reappears right of its previous link: with that one at 10
        // and m_offsetWithPre 4 it lands at 14.
        if (x < left)
            AttachAfterPrevious();
        else if (x > right)
            AttachBeforeNext();
        return;
    }
    if (x <= left || x >= right) return;
    ButtonTrigger* next = m_nextButtonTrigger.get();
    ButtonTrigger* nextNext = next ? next->m_nextButtonTrigger.get() : nullptr;
    ButtonTrigger* pre = m_preButtonTrigger.get();
    ButtonTrigger* prePre = pre ? pre->m_preButtonTrigger.get() : nullptr;
    // The nearer neighbour moves first, because the farther one is placed relative to it.
    if (next && next->X() < x) next->AttachAfterPrevious();
    if (nextNext && nextNext->X() < x) nextNext->AttachAfterPrevious();
    if (pre && pre->X() > x) pre->AttachBeforeNext();
    if (prePre && prePre->X() > x) prePre->AttachBeforeNext();
}

}  // namespace game
