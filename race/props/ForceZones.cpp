/*
 * Zones and a spring deck that change how cars move: they push, launch, propel or tilt them, or
 * switch settings on the car and the camera. Most act directly in their overlap callback and tell
 * the player from rivals by tag. The bridge instead collects relayed events from its deck and its
 * zone as flags, and acts on them in its frame step. Settings written to a car on entry are set to
 * fixed values on exit, not to what they held before, and the water zone also resets the centre of
 * mass.
 */
#include "race/props/ForceZones.h"

#include <algorithm>
#include <cmath>

#include "core/tools/Collider2DEvent.h"
#include "platform/base/log.h"
#include "platform/physics/spring_joint.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/props/PropHelpers.h"
#include "race/setup/RaceHelpers.h"
#include "race/setup/TagManager.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarParent.h"

namespace game {

// ---- AddSpeeed

void AddSpeeed::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Stay) return;
    engine::SceneObject& o = other.object();
    if (!o.compareTag(TagManager::Player) && !o.compareTag(TagManager::AutoPlayer)) return;
    engine::Body2D* body = o.get<engine::Body2D>();
    if (!body) return;
    // Light bodies get a weaker push: mass 6 gives a factor of 0.4, so a Force of 10 acts as 4.
    // From mass 15 upward the full Force applies.
    const float factor = std::min(body->mass() / 15.f, 1.f);
    const engine::Vec3 right = transform().right();
    const engine::Vec2 push{right.x * Force * factor, right.y * Force * factor};
    const float vx = body->velocity().x;
    // The board only boosts a car already moving its way at 5 or more; slower or oncoming cars get
    // neither push nor sound.
    if (vx >= 5 && speeddir == SpeedBoardDirection::LeftToRight) {
        Rev(o);
        body->addLocalForce(push);
    }
    if (vx <= -5 && speeddir == SpeedBoardDirection::RightToLeft) {
        Rev(o);
        body->addLocalForce(-push);
    }
}

void AddSpeeed::Rev(engine::SceneObject& car) {
    // An unseen car is not recorded, so it can still rev on a later step once it is visible.
    if (!race::CarRendererVisible(car)) return;
    for (const auto& r : revvedCars)
        if (r.get() == &car) return;
    race::PlayMultAudio("engine_rev");
    revvedCars.emplace_back(&car);
}

// ---- SpringBridge

void SpringBridge::onStart() {
    // Launch overwrites AddYForce, so the configured x part is kept here for later launches.
    baseForceX = AddYForce.x;
    if (UpBridge) upBridgeStartY = UpBridge->transform().position().y;
    // Only the first coil of each side must exist, because it gives the column's x. Empty entries
    // among the others are skipped when the coils are placed.
    coilsReady_ = LeftSpring.size() >= 4 && RightSpring.size() >= 4 && LeftSpring[0] && RightSpring[0];
    if (coilsReady_) {
        leftSpringX = LeftSpring[0]->transform().position().x;
        rightSpringX = RightSpring[0]->transform().position().x;
    } else {
        engine::log::error("SpringBridge: LeftSpring and RightSpring need 4 coils each on '" +
                           object().name() + "'");
    }
    if (!DownBridge) props::LogUnset(*this, "DownBridge");
    engine::Ref<SpringBridge> self(this);
    if (Collider2DEvent* deck = Collider2DEvent::Get(UpBridge.get())) {
        deck->Event_ColliderEnter2D.add([self](engine::SceneObject*, const engine::Collision& c) {
            if (SpringBridge* b = self.get()) b->OnBridgeTouch(c);
        });
        deck->Event_ColliderExit2D.add([self](engine::SceneObject*, const engine::Collision& c) {
            if (SpringBridge* b = self.get()) b->OnBridgeRelease(c);
        });
    } else {
        props::LogUnset(*this, "UpBridge");
    }
    if (Collider2DEvent* zone = Collider2DEvent::Get(TestInGm.get())) {
        zone->Event_TriggerEnter2D.add([self](engine::SceneObject*, engine::Collider* other) {
            if (SpringBridge* b = self.get(); b && other) b->OnZoneEnter(*other);
        });
        zone->Event_TriggerExit2D.add([self](engine::SceneObject*, engine::Collider* other) {
            if (SpringBridge* b = self.get(); b && other) b->OnZoneExit(*other);
        });
    } else {
        props::LogUnset(*this, "TestInGm");
    }
}

// Null and already listed rivals are ignored. Both the zone and the deck contact add rivals, so
// the same one is often offered again.
void SpringBridge::AddRival(AutoCar* rival) {
    if (!rival) return;
    for (const auto& r : rivalsInZone)
        if (r.get() == rival) return;
    rivalsInZone.emplace_back(rival);
}

void SpringBridge::OnBridgeTouch(const engine::Collision& collision) {
    if (!DownBridge || collision.object.get() != DownBridge.get()) return;
    // Looked up on each touch, as Launch works on this reference and not on the car that entered
    // the zone.
    playerCar = props::ScenePlayerCar();
    // Each rival once, however often the deck bottoms out.
    for (AutoCar* rival : engine::findAll<AutoCar>()) AddRival(rival);
    // Stays set until the deck leaves the base, and onFrame tries to launch on every frame in
    // between.
    compressed = true;
    if (DownBridge->get<engine::SpringJoint>()) {
        DownBridge->get<engine::SpringJoint>()->setFrequency(5);
        // Each touch softens the spring 1 s after it.
        startRoutine(SoftenSpring());
    } else if (!warnedJoint_) {
        warnedJoint_ = true;
        engine::log::error("SpringBridge: DownBridge '" + DownBridge->name() + "' has no SpringJoint");
    }
}

engine::Routine SpringBridge::SoftenSpring() {
    // The base and its joint are looked up again after the wait, since either may be gone by then.
    co_await engine::wait::seconds(1);
    if (DownBridge)
        if (auto* joint = DownBridge->get<engine::SpringJoint>()) joint->setFrequency(1.5f);
}

void SpringBridge::OnBridgeRelease(const engine::Collision& collision) {
    // Only parting from the base ends the compression; a car leaving the deck does not.
    if (DownBridge && collision.object.get() == DownBridge.get()) compressed = false;
}

void SpringBridge::OnZoneEnter(engine::Collider& other) {
    engine::SceneObject& o = other.object();
    if (o.compareTag(TagManager::Player)) {
        playerInZone = true;
    } else if (o.compareTag(TagManager::AutoPlayer)) {
        if (AutoCar* rival = o.get<AutoCar>()) {
            AddRival(rival);
            // InSpring, not membership of rivalsInZone, marks a rival as ready for launch. The
            // list also holds rivals elsewhere in the scene and keeps its entries after they
            // leave.
            rival->InSpring = true;
        } else {
            props::RivalAt(other, warnedRival_, *this);
        }
    }
}

void SpringBridge::OnZoneExit(engine::Collider& other) {
    engine::SceneObject& o = other.object();
    if (o.compareTag(TagManager::Player)) {
        playerInZone = false;
    } else if (o.compareTag(TagManager::AutoPlayer)) {
        if (AutoCar* rival = o.get<AutoCar>()) rival->InSpring = false;
    }
}

void SpringBridge::onFrame() {
    UpdateSprings();
    if (compressed) Launch();
}

void SpringBridge::UpdateSprings() {
    if (!coilsReady_ || !UpBridge || !DownBridge) return;
    const float U = UpBridge->transform().position().y;
    const float D = DownBridge->transform().position().y;
    const float delta = U - D;
    // The tilt follows the deck's travel from its starting height: at RotateSmooth 20, a deck 0.5
    // lower gives -10 degrees.
    const float angle = RotateSmooth * (U - upBridgeStartY);
    auto place = [&](std::vector<engine::Ref<engine::SceneObject>>& coils, float x) {
        for (size_t i = 0; i < 4; ++i) {
            engine::SceneObject* coil = coils[i].get();
            if (!coil) continue;
            // Coils 0 and 1 sit a quarter of the way up, 2 and 3 three quarters. With the base at
            // 1 and the deck at 3 that is y = 1.5 and 2.5.
            const float y = D + (i < 2 ? 0.25f : 0.75f) * delta;
            coil->transform().setPosition({x, y, 0});
            // Even and odd coils tilt in opposite directions, so the two at each height cross.
            coil->transform().setLocalEuler({0, 0, i % 2 == 0 ? -angle : angle});
        }
    };
    place(LeftSpring, leftSpringX);
    place(RightSpring, rightSpringX);
}

void SpringBridge::Launch() {
    if (!UpBridge) return;
    const float deckY = UpBridge->transform().position().y;
    auto forceFor = [&](engine::Body2D* body) {
        engine::Vec2 force = AddYForce;
        // A car already faster than 5 along x gets no sideways push. With the default force, one
        // at speed 6 gets {0, 500} and one at 3 gets {10, 500}.
        force.x = body && std::fabs(body->velocity().x) > 5 ? 0 : baseForceX;
        return force;
    };
    if (CarParent* car = playerCar.get(); car && playerInZone && car->transform().position().y > deckY) {
        AddYForce = forceFor(car->CarBody.get());
        startRoutine(car->PushRoutine(1, AddYForce));
        race::PlayAudio("spring_boing");
        // Clearing the flag allows one launch per zone entry; otherwise the car would be pushed
        // again on every frame the deck stays down.
        playerInZone = false;
    }
    for (const auto& ref : rivalsInZone) {
        AutoCar* rival = ref.get();
        // A rival outside the zone, or not above the deck, is passed over but stays listed and is
        // tested again next frame.
        if (!rival || !rival->InSpring || rival->transform().position().y <= deckY) continue;
        AddYForce = forceFor(rival->CarBody.get());
        // The player's launch is always heard, a rival's only when that rival is visible.
        if (race::CarRendererVisible(rival->object())) race::PlayAudio("spring_boing");
        startRoutine(rival->PushRoutine(1, AddYForce));
        // Like playerInZone, this must be set again by a new zone entry before the next launch.
        rival->InSpring = false;
    }
}

// ---- SkyMove

void SkyMove::onStart() { followCamera = engine::findFirst<CameraFollowCar>(); }

void SkyMove::Zoom(float offset, float smooth) {
    if (CameraFollowCar* camera = followCamera.get()) {
        // The camera is looked up once in onStart. If it is missing, a single warning is logged
        // and later zoom requests do nothing.
        camera->SetZoom(offset, smooth);
    } else if (!warnedCamera_) {
        warnedCamera_ = true;
        engine::log::warning("SkyMove: no CameraFollowCar in the scene; the camera does not zoom");
    }
}

void SkyMove::onOverlap(engine::Phase phase, engine::Collider& other) {
    engine::SceneObject& o = other.object();
    if (!o.compareTag(TagManager::Player)) return;
    CarParent* car = o.get<CarParent>();
    switch (phase) {
        case engine::Phase::Enter:
            if (car) car->reviseMaxAngel = 135;
            break;
        case engine::Phase::Stay:
            // Chosen anew on each step inside the zone, so the zoom returns to 0 when the car
            // slows below ChangeSpeed. The absolute value makes leftward speed count too.
            if (engine::Body2D* body = other.body())
                Zoom(std::fabs(body->velocity().x) >= ChangeSpeed ? Zoffset : 0, Smooth);
            break;
        case engine::Phase::Exit:
            // Leaving the zone passes twice the usual Smooth along with the zero offset.
            Zoom(0, Smooth * 2);
            if (car) car->reviseMaxAngel = 85;
            break;
    }
}

// ---- AutoCarUpRode

void AutoCarUpRode::onOverlap(engine::Phase phase, engine::Collider& other) {
    // Stay has to be dropped here, because the choice below treats every phase other than Enter as
    // leaving and would set Land.
    if (phase == engine::Phase::Stay || !other.object().compareTag(TagManager::AutoPlayer)) return;
    if (AutoCar* rival = other.object().get<AutoCar>())
        rival->enviormentstate =
            phase == engine::Phase::Enter ? AutoCarEnvironment::UpRode : AutoCarEnvironment::Land;
}

// ---- WaterMove

namespace {
// Maps any angle into the range above -180 up to and including 180: 350 becomes -10 and -200
// becomes 160. Without it, a car at 350 with a target of 30 would be turned by -320 instead of 40.
float signedAngle(float degrees) {
    float a = std::fmod(degrees, 360.f);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    return a;
}
engine::Vec2 centreOf(const engine::Vec3& c, float dx) { return {c.x + dx, c.y}; }
}  // namespace

void WaterMove::onOverlap(engine::Phase phase, engine::Collider& other) {
    engine::SceneObject& o = other.object();
    const bool player = o.compareTag(TagManager::Player);
    const bool rival = o.compareTag(TagManager::AutoPlayer);
    if (!player && !rival) return;
    switch (phase) {
        case engine::Phase::Enter:
            if (player) {
                // The body and the car are stored on entry and used by every later Stay and Exit;
                // if either is missing, PlayerStay does nothing.
                playerBody = other.body();
                playerCar = props::ScenePlayerCar();
                if (playerCar) playerCar->LandAngleSumlate = false;
            } else if (AutoCar* car = o.get<AutoCar>()) {
                car->LandAngleSumlate = false;
            }
            break;
        case engine::Phase::Stay:
            if (player)
                PlayerStay();
            else if (AutoCar* car = o.get<AutoCar>())
                RivalStay(*car);
            break;
        case engine::Phase::Exit:
            if (player) {
                CarParent* car = playerCar.get();
                if (!car) break;
                car->LandAngleSumlate = true;
                if (engine::Body2D* body = playerBody.get(); body && car->MassCenter) {
                    // Puts the centre of mass back at the MassCenter object, undoing the shifts
                    // made during Stay. Without a MassCenter the last shifted value remains.
                    engine::Vec3 c = car->MassCenter->transform().localPosition();
                    body->setCenterOfMass({c.x, c.y});
                }
            } else if (AutoCar* car = o.get<AutoCar>()) {
                car->LandAngleSumlate = true;
                if (engine::Body2D* body = car->CarBody.get(); body && car->MassCenter) {
                    engine::Vec3 c = car->MassCenter->transform().localPosition();
                    body->setCenterOfMass({c.x, c.y});
                }
            }
            break;
    }
}

void WaterMove::PlayerStay() {
    CarParent* car = playerCar.get();
    engine::Body2D* body = playerBody.get();
    if (!car || !body) return;
    float target = 0;
    switch (car->carmovestate) {
        case CarMoveState::RightMove:
            // The centre of mass shifts toward the direction of travel, always measured from
            // DefaultCenter, so repeated steps do not add up.
            body->setCenterOfMass(centreOf(car->DefaultCenter, offset));
            // Propulsion stops at MaxSpeed, but the tilt target still applies.
            if (body->velocity().x < car->MaxSpeed) body->addForce({Smooth, 0});
            target = 30;
            break;
        case CarMoveState::LeftMove:
            body->setCenterOfMass(centreOf(car->DefaultCenter, -offset));
            if (body->velocity().x > -car->MaxSpeed) body->addForce({-Smooth, 0});
            target = -30;
            break;
        // Without a left or right drive the car is not propelled; its centre is reset and it is
        // turned back toward level.
        default:
            body->setCenterOfMass(centreOf(car->DefaultCenter, 0));
            break;
    }
    TurnTowardAngle(target, nullptr);
}

void WaterMove::RivalStay(AutoCar& rival) {
    engine::Body2D* body = rival.CarBody.get();
    if (!body) return;
    float target = 0;
    // Shared by the normal case and by a slow rival that is not currently backing up.
    auto forward = [&] {
        body->setCenterOfMass(centreOf(rival.DefaultCenter, offset));
        if (body->velocity().x < rival.MaxSpeed) body->addForce({Smooth, 0});
        target = 30;
    };
    if (rival.carmovestate == AutoCarMoveState::Idle) {
        body->setCenterOfMass(centreOf(rival.DefaultCenter, 0));
    } else if (body->velocity().x > 2) {
        // Moving forward faster than 2 counts as free, so the next slow spell is timed from zero.
        stuckTimer = 0;
        forward();
    } else {
        stuckTimer += static_cast<float>(engine::Time::fixedStep());
        // A slow rival pushes forward for 1.5 s, backs up until 3 s, then pushes forward again.
        // Backing up cannot reset the timer, as its speed is negative, so there is no second
        // reversal until the rival has exceeded 2 going forward.
        if (stuckTimer >= 1.5f && stuckTimer < 3) {
            body->setCenterOfMass(centreOf(rival.DefaultCenter, -offset));
            body->addForce({-Smooth, 0});
            target = -30;
        } else {
            forward();
        }
    }
    TurnTowardAngle(target, &rival);
}

void WaterMove::TurnTowardAngle(float target, AutoCar* car) {
    engine::Body2D* body = car ? car->CarBody.get() : playerBody.get();
    // For the player, the angle is read from the object that owns the stored body.
    engine::SceneObject* source = car ? &car->object() : (body ? &body->object() : nullptr);
    if (!body || !source) return;
    const float angle = signedAngle(source->transform().worldEuler().z);
    // Within MaxAngelDis of the target no torque is applied, which leaves a band of rest: 28 to 32
    // for a target of 30 and a distance of 2. Outside it the torque grows with the error, so at 20
    // degrees and NiuForce 5 it is (30 - 20) * 5 = 50.
    if (angle > target + MaxAngelDis || angle < target - MaxAngelDis)
        body->addTorque((target - angle) * NiuForce);
}

}  // namespace game
