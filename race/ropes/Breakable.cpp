/*
 * Tests a rope link against the link its hinge holds on physics steps, and cuts it loose when the
 * two bend or part too far. The other link is looked up at the first test, not in onEnable,
 * because the rope builder connects the hinge later. A break is also passed on to the rope:
 * siblings can get their count raised, and the line is split at this link's name.
 */
#include "race/ropes/Breakable.h"

#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/ropes/RopeEffects.h"
#include "race/ropes/UseLineRenderer.h"

namespace game {

void Breakable::onCreate() {
    // audioSrc is static, so one sound player serves the links of all ropes.
    if (audioSrc) return;
    engine::SceneObject* player = engine::createObject(kSoundPlayerName);
    if (engine::Camera* cam = engine::Camera::main())
        player->transform().setPosition(cam->transform().position());
    auto* source = player->add<engine::AudioSource>();
    source->playOnStart = false;
    audioSrc = source;
}

void Breakable::onEnable() {
    breakCount = 0;
    broken = false;
    neighbourFound = false;
    if (!hinge) hinge = object().get<engine::HingeJoint>();
    // Without a limit the maximum becomes 1 while Break leaves the counts at 0. With a limit of 3,
    // a link stops testing once three links of its rope, itself included, have broken since it was
    // enabled.
    if (!limitBreakCount) maxBreakCount = breakCount + 1;
    enableTime = static_cast<float>(engine::Time::timeSinceStart());
}

void Breakable::FindNeighbour() {
    engine::HingeJoint* h = hinge.get();
    engine::Body2D* body = h ? h->connectedBody() : nullptr;
    neighbour = body ? &body->object() : nullptr;
    neighbourHinge = body ? body->object().get<engine::HingeJoint>() : nullptr;
    neighbourFound = true;
}

void Breakable::onPhysicsStep() {
    const float now = static_cast<float>(engine::Time::timeSinceStart());
    if (now - enableTime <= 1 || breakCount >= maxBreakCount || broken) return;
    engine::HingeJoint* h = hinge.get();
    if (h && h->connectedBody()) {
        if (!neighbourFound) FindNeighbour();
        if (engine::SceneObject* other = neighbour.get()) {
            if (neighbourHinge && engine::angle(transform().up(), other->transform().up()) > breakAngle)
                Break();
            else if (engine::distance(transform().position(), other->transform().position()) > breakDistance)
                Break();
        }
    }
    // Break may have removed the joint, so it is read again. A switched-off hinge counts as broken
    // only after a neighbour was found, since a new link's hinge is off until the next link is
    // joined.
    h = hinge.get();
    if (!h || (neighbourFound && !h->enabled())) broken = true;
}

void Breakable::Break() {
    engine::Transform* parent = transform().parent();
    if (limitBreakCount && parent)
        for (engine::Transform* c : parent->children())
            if (auto* other = c->object().get<Breakable>()) ++other->breakCount;
    // After CutLink, h serves just as a flag that there was a hinge; the joint may be gone and
    // must not be used.
    engine::HingeJoint* h = hinge.get();
    if (h) CutLink(object());
    SpawnEffect(breakFX, transform().position());
    if (engine::AudioSource* source = audioSrc.get(); source && !source->isPlaying()) {
        source->setEnabled(true);
        source->clip = chainBreakSound;
        source->play();
    }
    broken = true;
    if (h && parent)
        if (auto* line = parent->object().get<UseLineRenderer>())
            line->SplitAt(object().name(), newMatPerChunk);
}

}  // namespace game
