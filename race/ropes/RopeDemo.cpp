/*
 * Drives the rope demo scenes: a character that runs, jumps and climbs ropes, bodies dragged with
 * the pointer, and controls that load scenes. PlayerControl and RopeControl sit on one object and
 * take turns: grabbing a link disables PlayerControl, and ReleaseRope enables it again.
 * RopeControl also reads and sets PlayerControl's state directly, such as grounded, jump and
 * facingRight. Restart and Menu both load through LoadRopeDemoScene.
 */
#include "race/ropes/RopeDemo.h"

#include <cmath>
#include <string>

#include "core/app/App.h"
#include "core/scenes/MgrLevel.h"
#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/data/scenes.h"
#include "platform/device/device.h"
#include "platform/gui/gui.h"
#include "platform/input/input_query.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace game {

namespace {

engine::Vec2 flat(const engine::Vec3& v) { return {v.x, v.y}; }

// The world point under a screen pixel (bottom-left origin) on the plane z = 0.
engine::Vec3 worldPoint(const engine::Camera& cam, engine::Vec2 screen) {
    return cam.screenToWorldPoint({screen.x, screen.y, -cam.transform().position().z});
}

// A link without a hinge gives false, so the end links, which ChainBuilder leaves without one, do
// not count as cut.
bool hingeOff(const engine::SceneObject& link) {
    auto* hinge = link.get<engine::HingeJoint>();
    return hinge && !hinge->enabled();
}

}  // namespace

bool LoadRopeDemoScene(const std::string& name) {
    MgrLevel* level = App::Level();
    return level && level->LoadScene(name, 0, SceneLoadMode::Default, 0, true, true);
}

// ---- PlayerControl ----

void PlayerControl::onCreate() {
    if (engine::Transform* t = transform().find("groundCheck"))
        groundCheck = &t->object();
    else
        engine::log::warning("PlayerControl: no child \"groundCheck\"; the character is never grounded");
    animator = object().get<engine::Animator>();
    if (!animator) engine::log::warning("PlayerControl: no animator; its parameters are skipped");
    int layer = engine::Physics::layerNumber("Ground");
    // A negative number means the layer is unknown; it must not reach the shift below, where it
    // would be undefined.
    groundKnown_ = layer >= 0;
    if (groundKnown_)
        ground_.bits = 1u << layer;
    else
        engine::log::warning("PlayerControl: no layer \"Ground\"; the character is never grounded");
}

void PlayerControl::onFrame() {
    engine::SceneObject* check = groundCheck.get();
    grounded =
        groundKnown_ && check &&
        engine::Physics::linecast(flat(transform().position()), flat(check->transform().position()), ground_)
            .has_value();
    // The press is seen in one frame, which may have no physics step, so the flag stays set until
    // onPhysicsStep uses it up.
    if (engine::input::buttonDown("Jump") && grounded) jump = true;
}

void PlayerControl::onPhysicsStep() {
    float h = engine::input::axis("Horizontal");
    if (engine::Animator* a = animator.get()) a->setFloat("Speed", std::fabs(h));
    auto* body = object().get<engine::Body2D>();
    if (!body) return;
    // The product is negative when input and motion are opposed, so braking is always allowed.
    // With maxSpeed at 5 and a speed of 5, h of 1 adds no force while h of -1 does. The clamp
    // below then holds the speed itself.
    if (h * body->velocity().x < maxSpeed) body->addForce({h * moveForce, 0});
    engine::Vec2 v = body->velocity();
    if (std::fabs(v.x) > maxSpeed) body->setVelocity({std::copysign(maxSpeed, v.x), v.y});
    if ((h > 0 && !facingRight) || (h < 0 && facingRight)) Flip();
    if (jump) {
        if (engine::Animator* a = animator.get()) a->setTrigger("Jump");
        if (!jumpClips.empty()) {
            int i = engine::Random::range(0, static_cast<int>(jumpClips.size()));
            engine::audio::playClipAtPoint(jumpClips[static_cast<size_t>(i)], transform().position());
        }
        body->addForce({0, jumpForce});
        jump = false;
    }
}

// The x scale and facingRight must change together. RopeControl calls this as well, while
// PlayerControl is disabled.
void PlayerControl::Flip() {
    facingRight = !facingRight;
    engine::Vec3 s = transform().localScale();
    s.x = -s.x;
    transform().setLocalScale(s);
}

// ---- RopeControl ----

void RopeControl::onCreate() {
    for (auto* c : object().getAllInChildren<engine::Collider>(true)) ownColliders.emplace_back(c);
    player = object().get<PlayerControl>();
    animator = object().get<engine::Animator>();
}

// A link is grabbed only in the air and only while its hinge is on, so a cut link or an end link
// is ignored. Without a PlayerControl the ground test is skipped.
void RopeControl::onCollide(engine::Phase phase, const engine::Collision& collision) {
    if (phase != engine::Phase::Enter || hanging) return;
    if (PlayerControl* p = player.get(); p && p->grounded) return;
    engine::SceneObject* link = collision.object.get();
    if (!link || !link->compareTag("rope2D")) return;
    auto* hinge = link->get<engine::HingeJoint>();
    engine::Transform* rope = link->transform().parent();
    if (!hinge || !hinge->enabled() || !rope) return;

    if (PlayerControl* p = player.get()) p->setEnabled(false);
    if (engine::Animator* a = animator.get()) a->setFloat("Speed", 0);
    for (auto& c : ownColliders)
        if (c) c->setEnabled(false);
    ropeLinks.clear();
    linkIndex = 0;
    // Links are stored in child order, which for a built rope runs from A to B, so a lower index
    // means nearer to A.
    for (engine::Transform* c : rope->children()) {
        if (&c->object() == link) linkIndex = static_cast<int>(ropeLinks.size());
        ropeLinks.emplace_back(&c->object());
    }
    currentLink = link;
    transform().setParent(&link->transform(), true);
    hanging = true;
    engine::Vec3 left = link->transform().right() * -1.f;
    // Picks the quarter turn that keeps the character upright. On a link turned by -90 degrees,
    // left points up, side is 1, and -90 plus 90 gives 0; on a link turned by 90 degrees, side is
    // -1 and the sum is 0 again.
    side = engine::dot(left, engine::Vec3::up()) >= 0 ? 1.f : -1.f;
}

void RopeControl::onFrame() {
    if (!hanging) return;
    engine::SceneObject* link = currentLink.get();
    // The rope can be removed or its link switched off while the character hangs on it, so this is
    // checked before the link is used.
    if (!link || link->destroyPending() || !link->isActiveInTree()) {
        StartRelease();
        return;
    }
    transform().setPosition(link->transform().position());
    transform().setLocalRotation(engine::Quat::fromEuler(0, 0, side * 90));
    // Clearing the velocity each frame keeps gravity from building up speed that would show on
    // release.
    if (auto* body = object().get<engine::Body2D>()) body->setVelocity({0, 0});

    const float dt = static_cast<float>(engine::Time::delta());
    float v = engine::input::axisRaw("Vertical");
    // Climbing stops at index 1, so the first link is not reached this way.
    if (v > 0 && linkIndex > 1) {
        climbTimer += dt;
        if (climbTimer > climbUpInterval) {
            ClimbUp();
            climbTimer = 0;
        }
    } else if (v < 0) {
        if (linkIndex < static_cast<int>(ropeLinks.size()) - 1) {
            climbTimer += dt;
            if (climbTimer > climbDownInterval) {
                ClimbDown();
                climbTimer = 0;
            }
        } else {
            StartRelease();
        }
    }
    // Climbing down past the last link, or onto a cut one, may have released the rope just above.
    if (!hanging) return;
    if (engine::input::buttonDown("Jump")) {
        StartRelease();
        // The flag is set directly, past the ground test in PlayerControl::onFrame, so the
        // character can jump off in mid-air.
        if (PlayerControl* p = player.get()) p->jump = true;
        return;
    }
    float h = engine::input::axis("Horizontal");
    if (PlayerControl* p = player.get(); p && ((h > 0 && !p->facingRight) || (h < 0 && p->facingRight)))
        p->Flip();
    // The push goes to the link and not to the character, whose own velocity is cleared above; the
    // rope swings and carries it along.
    if (engine::SceneObject* held = currentLink.get())
        if (auto* body = held->get<engine::Body2D>()) body->addForce({h * swingForce, 0});
}

// The index must be in range and its link alive, which ClimbUp and ClimbDown check first.
void RopeControl::MoveTo(int index) {
    engine::SceneObject* link = ropeLinks[static_cast<size_t>(index)].get();
    currentLink = link;
    transform().setParent(&link->transform(), true);
    linkIndex = index;
}

void RopeControl::ClimbUp() {
    int i = linkIndex - 1;
    if (i < 0 || i >= static_cast<int>(ropeLinks.size())) return;
    engine::SceneObject* link = ropeLinks[static_cast<size_t>(i)].get();
    if (!link || hingeOff(*link)) return;
    MoveTo(i);
}

// Unlike ClimbUp, which stays put when the next link is gone or cut, this lets go of the rope.
void RopeControl::ClimbDown() {
    int i = linkIndex + 1;
    if (i < 0 || i >= static_cast<int>(ropeLinks.size())) return;
    engine::SceneObject* link = ropeLinks[static_cast<size_t>(i)].get();
    if (!link || hingeOff(*link)) {
        StartRelease();
        return;
    }
    MoveTo(i);
}

void RopeControl::StartRelease() { startRoutine(ReleaseRope()); }

// The character is free at once, but its colliders stay off for delayBeforeSecondHang seconds;
// otherwise it would touch the same rope and grab it again straight away.
engine::Routine RopeControl::ReleaseRope() {
    if (auto* body = object().get<engine::Body2D>()) body->setVelocity({0, 0});
    transform().setParent(nullptr, true);
    transform().setRotation(engine::Quat::identity());
    hanging = false;
    if (PlayerControl* p = player.get()) p->setEnabled(true);
    co_await engine::wait::seconds(delayBeforeSecondHang);
    for (auto& c : ownColliders)
        if (c) c->setEnabled(true);
}

// ---- Drag ----

void Drag::onCreate() {
    if (!dragger) {
        engine::SceneObject* o = engine::createObject("dragger");
        // The dragger is kinematic so that the pointer alone moves it and the spring pulls just
        // the grabbed body.
        o->add<engine::Body2D>()->setKinematic(true);
        o->add<engine::SpringJoint>();
        dragger = o;
    }
    spring = dragger->get<engine::SpringJoint>();
}

void Drag::onFrame() {
    auto* cam = object().get<engine::Camera>();
    if (!cam) {
        if (!noCameraLogged_)
            engine::log::warning("Drag: no camera on " + object().name() + "; nothing is dragged");
        noCameraLogged_ = true;
        return;
    }
    bool down = forTouchScreen ? engine::input::touchCount() > 0 : engine::input::mouseButton(1);
    if (!down) {
        if (engine::SpringJoint* s = spring.get(); s && s->connectedBody()) s->setConnectedBody(nullptr);
        // grabbedBody is kept after the release, so a tack is held still again in each frame
        // without a press. Candy is left dynamic and falls on.
        if (engine::Body2D* b = grabbedBody.get(); b && !b->object().compareTag("candy")) {
            // A let-go tack stops where it is instead of drifting on with its last speed.
            b->setKinematic(true);
            b->setVelocity({0, 0});
            b->setAngularVelocity(0);
        }
        draggingTack = false;
        grabbing = false;
        hitObject = nullptr;
        return;
    }
    engine::Vec2 p = forTouchScreen ? engine::input::touch(0).position : engine::input::mousePosition();
    engine::Vec3 w = worldPoint(*cam, p);
    if (engine::SceneObject* d = dragger.get()) d->transform().setPosition({w.x, w.y, -1});
    // With a zero direction the ray tests just the point under the pointer.
    auto hit = engine::Physics::raycast({w.x, w.y}, {0, 0}, engine::Physics::kInfinity, layerMask);
    // The first object hit stays the target until the press ends, even if the pointer slips off
    // it.
    if (!hitObject) hitObject = hit ? hit->object : nullptr;
    // Once a body is on the spring, moving the dragger above is all that is needed.
    if (grabbing) return;
    engine::SceneObject* hitObj = hit ? hit->object : nullptr;
    if (!draggingTack && hitObj && (hitObj->compareTag("tack") || hitObj->compareTag("candy")) && hit->body) {
        engine::Body2D* body = hit->body;
        // Dynamic before it is connected: a spring made between two bodies without mass has no stiffness.
        body->setKinematic(false);
        if (engine::SpringJoint* s = spring.get()) {
            // Both anchors come from the hit point, so the body is held where it was touched and
            // not by its centre.
            engine::Vec3 at{hit->point.x, hit->point.y, 0};
            engine::Vec3 own = s->object().transform().toLocalPoint(at);
            engine::Vec3 theirs = body->object().transform().toLocalPoint(at);
            s->setAnchor({own.x, own.y});
            s->setConnectedAnchor({theirs.x, theirs.y});
            s->setConnectedBody(body);
        }
        grabbedBody = body;
        // A tack that did not go on the spring, such as one without a body, is moved directly.
        // draggingTack then keeps the spring out of it for the rest of the press.
        grabbing = true;
    } else if (engine::SceneObject* held = hitObject.get(); held && held->compareTag("tack")) {
        held->transform().setPosition({w.x, w.y, -1});
        draggingTack = true;
    }
}

// ---- Restart ----

void Restart::onPress(bool down) {
    if (down) LoadRopeDemoScene(engine::Scenes::activeSceneName());
}

void Restart::onFrame() {
    int n = engine::input::touchCount();
    // Fires when the count rises past two: going from 2 to 3 touches loads the scene, while
    // holding 3 or going on to 4 does not load it again.
    if (n > 2 && lastTouchCount_ <= 2) LoadRopeDemoScene(engine::Scenes::activeSceneName());
    lastTouchCount_ = n;
}

// ---- Menu ----

void Menu::onGui() {
    // The three buttons open kFirstScene and the two scenes after it, so these must stand next to
    // each other in the build list.
    int first = -1;
    for (int i = 0; i < engine::Scenes::count(); ++i)
        if (engine::Scenes::nameAt(i) == kFirstScene) {
            first = i;
            break;
        }
    if (first < 0) {
        if (!missingLogged_)
            engine::log::warning(std::string("Menu: \"") + kFirstScene + "\" is not in the build list");
        missingLogged_ = true;
        return;
    }
    const float x = static_cast<float>(engine::Device::screenWidth()) - 100;
    for (int k = 0; k < 3; ++k) {
        // The buttons are 30 high with tops at 10, 50 and 90, which leaves gaps of 10.
        engine::Rect r{x, 10.f + 40.f * static_cast<float>(k), 70, 30};
        if (engine::gui::button(r, "Scene " + std::to_string(k + 1)))
            LoadRopeDemoScene(engine::Scenes::nameAt(first + k));
    }
}

// ---- RopeDemoHint ----

void RopeDemoHint::onGui() {
    if (text.empty()) return;
    const float w = static_cast<float>(engine::Device::screenWidth());
    const float h = static_cast<float>(engine::Device::screenHeight());
    engine::gui::GuiStyle style;
    style.fontSize = 20;
    style.textColor = engine::Color{0.1f, 0.15f, 0.35f, 1};
    // On a screen 720 high the label spans 684 to 714, just above the bottom edge.
    engine::gui::label({10, h - 36, w - 20, 30}, text, style);
}

}  // namespace game
