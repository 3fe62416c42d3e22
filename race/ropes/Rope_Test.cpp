/*
 * Sizes the line and its position buffer once at the start, then copies the chain positions into
 * them on each frame.
 */
#include "race/ropes/Rope_Test.h"

namespace game {

void Rope_Test::onStart() {
    if (!lineRenderer) lineRenderer = object().get<engine::LineRenderer>();
    if (engine::LineRenderer* l = lineRenderer.get()) l->setPositionCount(static_cast<int>(chains.size()));
    vecArray.assign(chains.size(), engine::Vec3::zero());
}

void Rope_Test::onFrame() {
    engine::LineRenderer* l = lineRenderer.get();
    if (!l || vecArray.size() != chains.size()) return;
    // An empty entry keeps the position it had last, or zero if it never had one.
    for (size_t i = 0; i < chains.size(); ++i)
        if (engine::SceneObject* c = chains[i].get()) vecArray[i] = c->transform().position();
    l->setPositions(vecArray);
}

}  // namespace game
