/*
 * Lets cars pass through level props by switching collision off and on per car, as a car enters a
 * trigger or touches the prop, or as the prop enters or leaves view. A handler typically filters
 * by phase and by tag or layer, finds the CarParent or AutoCar behind the contact, and hands it
 * the prop's live colliders with true to pass or false to collide. DownBox differs: it pairs its
 * colliders with a board's directly in physics. Callbacks that run later hold a Ref to their
 * component and test it first, because the component may be gone by then.
 */
#include "race/props/PassThrough.h"

#include "core/tools/Collider2DEvent.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/props/PropHelpers.h"
#include "race/setup/RaceHelpers.h"
#include "race/setup/TagManager.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace game {

namespace {

// Wheels count as well as bodies, so whichever part of a rival arrives first makes the switch.
// Callers then use props::RivalAt to climb from that part to the root.
bool isRivalTag(const engine::SceneObject& o) {
    return o.compareTag(TagManager::AutoPlayer) || o.compareTag(TagManager::AutoWheel);
}

// Adds a trigger-enter handler on the object's relay that calls fn(component, other) while the component
// lives. False (with an error naming the field) when the object is unset.
template <class C, class Fn>
bool onTriggerEnter(C& self, const engine::Ref<engine::SceneObject>& object, const char* field, Fn fn) {
    // A null relay is reported as an unset field. The callers ignore the result, so one missing
    // trigger does not stop the prop's other triggers from being wired.
    Collider2DEvent* relay = Collider2DEvent::Get(object.get());
    if (!relay) {
        props::LogUnset(self, field);
        return false;
    }
    relay->Event_TriggerEnter2D.add(
        [ref = engine::Ref<C>(&self), fn](engine::SceneObject*, engine::Collider* other) {
            // Nothing here removes the handler from the relay, so it must do nothing once the
            // component is gone.
            if (C* c = ref.get(); c && other) fn(*c, *other);
        });
    return true;
}

}  // namespace

// ---- BridgeColliderControl

void BridgeColliderControl::onStart() {
    if (!BridgeCollider) props::LogUnset(*this, "BridgeCollider");
}

void BridgeColliderControl::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter || !BridgeCollider) return;
    engine::SceneObject& o = other.object();
    if (race::IsPlayerTag(o.tag())) {
        if (CarParent* car = o.transform().root().object().get<CarParent>()) {
            // Kept for onInvisible, which restores this car instead of looking one up. Until a
            // player car has entered, leaving the screen changes nothing.
            lastPlayerCar = car;
            car->IgnoreColliders(true, props::Live(BridgeCollider));
        }
    } else if (isRivalTag(o)) {
        if (AutoCar* rival = props::RivalAt(other, warnedRival_, *this))
            rival->IgnoreColliders(true, props::Live(BridgeCollider));
    }
}

void BridgeColliderControl::onInvisible() {
    if (CarParent* car = lastPlayerCar.get()) car->IgnoreColliders(false, props::Live(BridgeCollider));
}

// ---- BridgeColliderIgnore

void BridgeColliderIgnore::onStart() {
    if (Colliders.empty()) props::LogUnset(*this, "Colliders");
    auto hide = [](BridgeColliderIgnore& c, engine::Collider& other) { c.OnEnter(other, true); };
    auto show = [](BridgeColliderIgnore& c, engine::Collider& other) { c.OnEnter(other, false); };
    onTriggerEnter(*this, DontShowCollider, "DontShowCollider", hide);
    onTriggerEnter(*this, DontShowCollider2, "DontShowCollider2", hide);
    onTriggerEnter(*this, ShowCollider, "ShowCollider", show);
}

// The car component is looked up on the touching object itself, not on its root, so the tag and
// the component must sit on the same object for the switch to happen.
void BridgeColliderIgnore::OnEnter(engine::Collider& other, bool ignore) {
    engine::SceneObject& o = other.object();
    if (o.compareTag(TagManager::Player)) {
        if (CarParent* car = o.get<CarParent>()) car->IgnoreColliders(ignore, props::Live(Colliders));
    } else if (o.compareTag(TagManager::AutoPlayer)) {
        if (AutoCar* rival = o.get<AutoCar>()) rival->IgnoreColliders(ignore, props::Live(Colliders));
    }
}

// ---- PlaneTrigger

void PlaneTrigger::onStart() {
    playerCar = props::ScenePlayerCar();
    if (GmColliders.empty()) props::LogUnset(*this, "GmColliders");
    auto hide = [](PlaneTrigger& c, engine::Collider& other) { c.OnEnter(other, true); };
    auto show = [](PlaneTrigger& c, engine::Collider& other) { c.OnEnter(other, false); };
    onTriggerEnter(*this, LeftTrigger, "LeftTrigger", hide);
    onTriggerEnter(*this, RightTrigger, "RightTrigger", hide);
    onTriggerEnter(*this, LeftTriggerShow, "LeftTriggerShow", show);
    onTriggerEnter(*this, RightTriggerShow, "RightTriggerShow", show);
}

// For the player, the collider only tells whose car it is; the car itself comes from playerCar. A
// rival has to be found from the collider, since there can be several.
void PlaneTrigger::OnEnter(engine::Collider& other, bool ignore) {
    engine::SceneObject& o = other.object();
    if (race::IsPlayerTag(o.tag())) {
        // The car may not have existed at onStart, or the stored one may be gone, so it is looked
        // up again when needed.
        if (!playerCar) playerCar = props::ScenePlayerCar();
        if (CarParent* car = playerCar.get()) car->IgnoreColliders(ignore, props::Live(GmColliders));
    } else if (isRivalTag(o)) {
        if (AutoCar* rival = props::RivalAt(other, warnedRival_, *this))
            rival->IgnoreColliders(ignore, props::Live(GmColliders));
    }
}

// ---- WaterUpBridgeCollider

void WaterUpBridgeCollider::onStart() {
    if (!Collider) props::LogUnset(*this, "Collider");
}

void WaterUpBridgeCollider::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter || !race::IsPlayerTag(other.object().tag())) return;
    playerCar = props::ScenePlayerCar();
    if (CarParent* car = playerCar.get()) car->IgnoreColliders(true, props::Live(Collider));
    // Both the prop and the car can disappear during the delay, so the callback tests each handle
    // before it restores the collision.
    race::DelayCall(3, [self = engine::Ref<WaterUpBridgeCollider>(this)] {
        WaterUpBridgeCollider* c = self.get();
        if (!c) return;
        if (CarParent* car = c->playerCar.get()) car->IgnoreColliders(false, props::Live(c->Collider));
    });
}

// ---- TrainWheelIgnore

void TrainWheelIgnore::onVisible() {
    // Visibility can change many times, but nothing here turns the collision back on, so one pass
    // over the cars present at the first sighting is enough.
    if (done) return;
    std::vector<engine::Collider*> own;
    if (auto* collider = object().get<engine::Collider>()) own.push_back(collider);
    playerCar = props::ScenePlayerCar();
    if (CarParent* car = playerCar.get()) car->IgnoreColliders(true, own);
    // Every rival passes: with the wheels on the road, one left colliding would be stuck behind them.
    for (AutoCar* rival : engine::findAll<AutoCar>()) {
        // Only the first rival found is remembered; the loop still switches every one it finds.
        if (!autoCar) autoCar = rival;
        rival->IgnoreColliders(true, own);
    }
    done = true;
}

// ---- WaterBox

void WaterBox::onCollide(engine::Phase phase, const engine::Collision& collision) {
    if (phase != engine::Phase::Enter) return;
    engine::SceneObject* other = collision.object.get();
    engine::Collider* own = object().get<engine::Collider>();
    if (!other || !own) return;
    // Sorted by layer here, not by tag as in the trigger props above.
    if (other->layer() == TagManager::PlayerCarLayer) {
        playerCar = props::ScenePlayerCar();
        if (CarParent* car = playerCar.get()) car->IgnoreColliders(true, {own});
    } else if (other->layer() == TagManager::RivalCarLayer) {
        // RivalAt needs the rival's own collider, which is a separate handle from collision.object
        // and can be null by itself.
        if (engine::Collider* c = collision.other.get())
            if (AutoCar* rival = props::RivalAt(*c, warnedRival_, *this)) {
                autoCar = rival;
                rival->IgnoreColliders(true, {own});
            }
    }
}

void WaterBox::onInvisible() {
    // Looked up afresh, so the restore does not depend on an earlier touch. Rivals are left out
    // and go on passing.
    CarParent* car = props::ScenePlayerCar();
    engine::Collider* own = object().get<engine::Collider>();
    if (car && own) car->IgnoreColliders(false, {own});
}

// ---- DownBox

void DownBox::onStart() {
    // The board is searched for once, by name, so it must already be in the scene when this box
    // starts. Otherwise the box keeps colliding with it.
    engine::SceneObject* board = engine::findByName("AddSpeedBoard");
    if (!board) {
        engine::log::error("DownBox: no object named AddSpeedBoard");
        return;
    }
    std::vector<engine::Collider*> mine = object().getAll<engine::Collider>();
    std::vector<engine::Collider*> theirs = board->getAllInChildren<engine::Collider>(true);
    for (auto* c : mine) ownColliders.emplace_back(c);
    for (auto* c : theirs) boardColliders.emplace_back(c);
    // Covers each own collider against each board collider: 2 of its own and 3 on the board make 6
    // pairs.
    engine::Physics::setPairsIgnored(mine, theirs, true);
}

// ---- EndTrain

void EndTrain::onStart() {
    polygon_ = object().get<engine::PolygonCollider>();
    if (!polygon_) engine::log::error("EndTrain: no PolygonCollider on '" + object().name() + "'");
    // Without two limits the contact route in onCollide stays closed to the player, while the
    // trigger route in onOverlap still works.
    if (LimitPos.size() < 2) {
        engine::log::error("EndTrain: LimitPos has fewer than 2 entries on '" + object().name() + "'");
        warnedLimits_ = true;
    }
    Collider2DEvent* relay = Collider2DEvent::Get(InCarGm.get());
    if (!relay) {
        props::LogUnset(*this, "InCarGm");
        return;
    }
    // Only the body's tag restores the wall. A wheel leaving InCarGm does not, so the wall cannot
    // turn solid while the body is still inside.
    relay->Event_TriggerExit2D.add(
        [self = engine::Ref<EndTrain>(this)](engine::SceneObject*, engine::Collider* other) {
            EndTrain* train = self.get();
            if (train && other && other->object().compareTag(TagManager::Player)) train->PlayerIgnores(false);
        });
}

void EndTrain::PlayerIgnores(bool ignore) {
    CarParent* car = props::ScenePlayerCar();
    if (car && polygon_) car->IgnoreColliders(ignore, {polygon_.get()});
}

void EndTrain::onCollide(engine::Phase phase, const engine::Collision& collision) {
    // Contacts on the train's other colliders are dropped. The last test matters when both handles
    // are null, since they would then compare equal.
    if (phase != engine::Phase::Enter || collision.own.get() != polygon_.get() || !polygon_) return;
    engine::SceneObject* other = collision.object.get();
    if (!other) return;
    if (other->compareTag(TagManager::Player)) {
        // passLocked starts true, is cleared when the named collider enters the trigger and is set
        // again when it leaves, so a contact opens the wall only in between.
        if (LimitPos.size() < 2 || passLocked) return;
        float x = other->transform().position().x;
        // Both limits are exclusive: with LimitPos {10, 14} a car at x = 12 passes, and one at
        // exactly 10 or 14 does not.
        if (LimitPos[0] < x && x < LimitPos[1]) PlayerIgnores(true);
    } else if (other->compareTag(TagManager::AutoPlayer)) {
        // Neither the limits nor passLocked apply to rivals.
        if (AutoCar* rival = other->get<AutoCar>()) rival->IgnoreColliders(true, {polygon_.get()});
    }
}

void EndTrain::onOverlap(engine::Phase phase, engine::Collider& other) {
    // An empty ColliderName turns this route off. Stay is dropped here, so the else branch below
    // handles the exit.
    if (phase == engine::Phase::Stay || ColliderName.empty() || other.object().name() != ColliderName) return;
    if (phase == engine::Phase::Enter) {
        passLocked = false;
        PlayerIgnores(true);
    } else {
        // Leaving only locks the contact route. The wall stays passable until the body leaves
        // InCarGm, whose handler makes it solid again.
        passLocked = true;
    }
}

}  // namespace game
