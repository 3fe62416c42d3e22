/*
 * Small helpers for the race: sounds and delayed calls that do nothing when their manager is
 * absent, visibility tests and switches over an object's components, a tag test, and the seating
 * of a driver in a car. SeatDriver is the one with a strict order of steps: scale, parent,
 * re-anchor the driver's own joints, then connect and enable the car's joint.
 */
#include "race/setup/RaceHelpers.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/sprite.h"
#include "race/setup/TagManager.h"

namespace game::race {

void PlayAudio(const std::string& name) {
    if (MgrAudio* audio = App::Audio()) audio->PlayAudio(name, false, 1, 1, {}, false);
}

void PlayMultAudio(const std::string& name) {
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio(name, 1, 1, false);
}

void PlayRandomMultAudio(const std::vector<std::string>& names) {
    if (names.empty()) return;
    // The upper bound must be exclusive: 3 names give an index of 0 to 2. The check above keeps
    // out the empty range(0, 0).
    PlayMultAudio(names[static_cast<size_t>(engine::Random::range(0, static_cast<int>(names.size())))]);
}

void DelayCall(float seconds, std::function<void()> action) {
    if (MgrTool* tool = App::Tool()) tool->DelayCall(seconds, std::move(action), false);
}

bool OwnRendererVisible(const engine::SceneObject& object) {
    const engine::Renderer* renderer = object.get<engine::Renderer>();
    return renderer && renderer->isVisible();
}

bool CarRendererVisible(const engine::SceneObject& carRoot) {
    // The first active renderer decides alone: if it is off screen, the car counts as not visible
    // even when a later one is on screen.
    for (const engine::Renderer* renderer : carRoot.getAllInChildren<engine::Renderer>())
        if (renderer->isActiveAndEnabled()) return renderer->isVisible();
    return false;
}

void SetSpritesShown(engine::SceneObject& root, bool shown) {
    for (auto* sprite : root.getAllInChildren<engine::SpriteRenderer>(true)) sprite->setEnabled(shown);
    for (auto* sprite : root.getAllInChildren<engine::ui::Sprite>(true)) sprite->setEnabled(shown);
}

void SetOwnCollidersEnabled(engine::SceneObject& object, bool on) {
    for (auto* collider : object.getAll<engine::Collider>()) collider->setEnabled(on);
}

bool IsPlayerTag(std::string_view tag) { return tag == TagManager::Player || tag == TagManager::Wheel; }

namespace {

// The connected anchor that holds `body` where it is now against the joint's own body.
engine::Vec2 SeatedAnchor(const engine::FixedJoint& joint, const engine::Body2D& body) {
    // Takes the anchor from the joint's object to world space, then into the body's axes, using
    // rotation and position but no scale. Unrotated, with the joint at (10, 0), its anchor (0, 1)
    // and the body at (10, 0.5), the result is (0, 0.5).
    const engine::Transform& own = joint.object().transform();
    engine::Vec3 world = own.position() + own.rotation().rotate({joint.anchor().x, joint.anchor().y, 0});
    const engine::Transform& other = body.object().transform();
    engine::Vec3 local = other.rotation().inverse().rotate(world - other.position());
    return {local.x, local.y};
}

}  // namespace

void SeatDriver(engine::SceneObject& driver, engine::SceneObject* driverParent, engine::FixedJoint* joint) {
    engine::Transform& t = driver.transform();
    // Scale and position must be final before SeatedAnchor runs, because it reads where the bodies
    // stand.
    t.setLocalScale({0.5f, 0.5f, 1});
    if (driverParent) {
        t.setParent(&driverParent->transform(), true);
        t.setLocalPosition({0, 0, 0});
    } else {
        engine::log::error("race set-up: the car has no driverParent; '" + driver.name() + "' is not seated");
    }
    // The driver's own welds (the head on the body) were anchored at full size: hold the parts where the
    // half scale put them.
    for (engine::FixedJoint* weld : driver.getAllInChildren<engine::FixedJoint>(true))
        if (engine::Body2D* other = weld->connectedBody()) {
            weld->setAutoConnectedAnchor(false);
            weld->setConnectedAnchor(SeatedAnchor(*weld, *other));
        }
    engine::Transform* first = t.childCount() > 0 ? t.child(0) : nullptr;
    engine::Body2D* body = first ? first->object().get<engine::Body2D>() : nullptr;
    // On this way out the driver keeps its new scale and parent, and the car's joint is not
    // touched.
    if (!body || !joint) {
        engine::log::error("race set-up: no seat joint for '" + driver.name() +
                           (joint ? "' (no first child with a body)" : "' (the car has no fixedJoint)"));
        return;
    }
    joint->setAutoConnectedAnchor(false);
    joint->setConnectedAnchor(SeatedAnchor(*joint, *body));
    // The anchor is set before the body and enabling comes last, so the joint doesn't pull on the
    // driver with a stale anchor.
    joint->setConnectedBody(body);
    joint->setEnabled(
        true);  // templates keep it off until it has a driver: unconnected, it would hold the world
}

}  // namespace game::race
