/*
 * Props that break, clang or fade when a car touches them or when they part from a named
 * neighbour. Collision and trigger callbacks drive all of it, and a flag or an emptied list makes
 * each one-time effect run once. Fading props start their tweens first and are then destroyed with
 * a delay taken from a tween's duration, so the object lasts while the fade plays. The barrel
 * stack gets its events through relays on the barrels, while the other props handle their own.
 */
#include "race/props/Breakables.h"

#include <algorithm>

#include "core/tools/Collider2DEvent.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/props/PassThrough.h"
#include "race/props/PropHelpers.h"
#include "race/setup/RaceHelpers.h"
#include "race/setup/TagManager.h"
#include "race/water/FloatingObject.h"

namespace game {

// ---- WaterBoxSuilie

void WaterBoxSuilie::onCollide(engine::Phase phase, const engine::Collision& collision) {
    if (phase != engine::Phase::Enter || broken || !collision.object || !props::IsCarLayer(*collision.object))
        return;
    broken = true;
    ReleaseDebris();
    std::string clip = props::PickOne(damageClips, warnedEmpty_, *this, "damageClips");
    if (!clip.empty()) race::PlayMultAudio(clip);
    // Only the collider goes here, so the car is no longer blocked while the box object lives on
    // for its delayed removal.
    if (auto* own = object().get<engine::Collider>()) engine::destroy(own);
    // A box with a FloatingObject is deactivated after 2 s and continues to exist; any other box
    // is destroyed after 1.2 s.
    if (object().get<FloatingObject>()) {
        race::DelayCall(2, [self = engine::Ref<WaterBoxSuilie>(this)] {
            if (WaterBoxSuilie* box = self.get()) box->Hide();
        });
    } else {
        engine::destroy(&object(), 1.2f);
    }
}

void WaterBoxSuilie::ReleaseDebris() {
    for (const auto& ref : Bodys) {
        engine::SceneObject* piece = ref.get();
        if (!piece) continue;
        engine::Body2D* body = piece->get<engine::Body2D>();
        // A piece may have no body until the break; one that already has a body keeps it, and only
        // the mass is overwritten below.
        if (!body) body = piece->add<engine::Body2D>();
        if (!piece->get<WaterBox>()) piece->add<WaterBox>();
        auto* alpha = piece->get<engine::AlphaTween>();
        auto* scale = piece->get<engine::ScaleTween>();
        // A missing tween is only logged. The piece still gets its body, its mass and whichever
        // tween it does have.
        if (!alpha || !scale)
            engine::log::error("WaterBoxSuilie: Bodys piece '" + piece->name() +
                               "' lacks its AlphaTween or ScaleTween");
        if (alpha) alpha->playForward();
        if (scale) scale->playForward();
        body->setMass(0.5f);
    }
}

void WaterBoxSuilie::Hide() { object().setActive(false); }

// ---- Stone

void Stone::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter || !props::IsCarTag(other.object())) return;
    // Leaving kinematic mode hands the stones over to the physics simulation, so they can fall.
    for (const auto& ref : StoneRigiBodys)
        if (engine::Body2D* stone = ref.get()) stone->setKinematic(false);
    // With the trigger disabled and both lists emptied, the stones and puffs are set off by the
    // first car only.
    if (auto* own = object().get<engine::Collider>()) own->setEnabled(false);
    StoneRigiBodys.clear();
    if (SnowTws.empty()) return;
    for (const auto& ref : SnowTws) {
        engine::ScaleTween* puff = ref.get();
        if (!puff) continue;
        // The range, duration and play position are all set before playing, so every puff grows
        // from half size to one and a half whatever its tween held before. A negative scaltime
        // counts as 0.
        puff->from = {0.5f, 0.5f, 1};
        puff->to = {1.5f, 1.5f, 1};
        puff->duration = std::max(scaltime, 0.f);
        puff->factor = 0;
        puff->direction = 1;
        puff->playForward();
    }
    SnowTws.clear();
}

// ---- Tong

void Tong::onCreate() { TakeFades(); }

// Fills only the references that are still empty. That lets onStart repeat the call for tweens
// that onCreate could not find, without replacing those it did.
void Tong::TakeFades() {
    auto take = [](const engine::Ref<engine::SceneObject>& barrel, engine::Ref<engine::AlphaTween>& fade) {
        if (!fade && barrel) fade = barrel->get<engine::AlphaTween>();
    };
    take(Tong1, fade1);
    take(Tong2, fade2);
    take(Tong3, fade3);
}

void Tong::onStart() {
    TakeFades();
    engine::Ref<Tong> self(this);
    const engine::Ref<engine::SceneObject>* barrels[3] = {&Tong1, &Tong2, &Tong3};
    static const char* names[3] = {"Tong1", "Tong2", "Tong3"};
    for (int i = 0; i < 3; ++i) {
        // The events arise on the barrels, not on this object, so each barrel gets a relay that
        // passes them back with its index. An unset barrel is logged and the other two still work.
        Collider2DEvent* relay = Collider2DEvent::Get(barrels[i]->get());
        if (!relay) {
            props::LogUnset(*this, names[i]);
            continue;
        }
        relay->Event_ColliderEnter2D.add([self, i](engine::SceneObject*, const engine::Collision& c) {
            if (Tong* t = self.get()) (i == 0 ? t->HitFirst(c) : i == 1 ? t->HitSecond(c) : t->HitThird(c));
        });
        relay->Event_TriggerExit2D.add([self, i](engine::SceneObject*, engine::Collider* other) {
            Tong* t = self.get();
            if (!t || !other) return;
            if (i == 0)
                t->FadeFirst(*other);
            else if (i == 1)
                t->FadeSecond(*other);
            else
                t->FadeThird(*other);
        });
    }
}

void Tong::Hit(int index, const engine::Collision& collision) {
    const engine::Ref<engine::SceneObject>& barrel = index == 0 ? Tong1 : index == 1 ? Tong2 : Tong3;
    if (!barrel || !collision.object || !props::IsCarTag(*collision.object)) return;
    // The clang plays only while the struck barrel's own renderer is visible.
    if (race::OwnRendererVisible(*barrel)) race::PlayMultAudio(ClipName);
}

void Tong::Fade(int index, engine::Collider& other) {
    // The object left behind must bear the name TagManager::Tong; leaving anything else, a car
    // included, starts no fade.
    if (other.object().name() != TagManager::Tong || fading_[index]) return;
    engine::SceneObject* barrel = (index == 0 ? Tong1 : index == 1 ? Tong2 : Tong3).get();
    if (!barrel) return;
    // Marked before the tween is looked up, so further exits of this barrel neither replay the
    // fade nor schedule another destroy.
    fading_[index] = true;
    engine::AlphaTween* fade = (index == 0 ? fade1 : index == 1 ? fade2 : fade3).get();
    // The first barrel fades without a sound.
    if (index > 0) race::PlayMultAudio(ClipName);
    if (!fade) {
        engine::log::warning("Tong: barrel '" + barrel->name() + "' has no AlphaTween; it goes at once");
        engine::destroy(barrel);
        return;
    }
    // With a duration of 1 s the first barrel is destroyed after 0.9 s and the others after 1 s.
    // The clamp at 0 covers fades shorter than 0.1 s.
    fade->playForward();
    // The first barrel goes just before its fade ends.
    engine::destroy(barrel, index == 0 ? std::max(fade->duration - 0.1f, 0.f) : fade->duration);
}

// ---- SingTong

void SingTong::onCollide(engine::Phase phase, const engine::Collision& collision) {
    if (phase != engine::Phase::Enter || !collision.object || !props::IsCarTag(*collision.object)) return;
    if (race::OwnRendererVisible(object())) race::PlayMultAudio(audiomusic);
}

void SingTong::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Exit || fading_ || other.object().name() != TagManager::Tong) return;
    // Later exits stop at this flag, so the fade and the destroy are started once.
    fading_ = true;
    engine::AlphaTween* fade = object().get<engine::AlphaTween>();
    if (!fade) {
        engine::log::warning("SingTong: '" + object().name() + "' has no AlphaTween; it goes at once");
        engine::destroy(&object());
        return;
    }
    fade->playForward();
    engine::destroy(&object(), fade->duration);
}

// ---- CarWheels

void CarWheels::onCreate() {
    for (auto* fade : object().getAllInChildren<engine::AlphaTween>(true)) fades.emplace_back(fade);
}

void CarWheels::onStart() {
    // Looks again only if onCreate found no tween, which avoids listing the same ones twice.
    if (fades.empty()) onCreate();
}

void CarWheels::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Exit || fading_ || other.object().name() != TagManager::CarWheels) return;
    fading_ = true;
    float delay = 0;
    bool first = true;
    for (const auto& ref : fades) {
        engine::AlphaTween* fade = ref.get();
        if (!fade) continue;
        // The first live tween sets the lifetime of the whole heap: with durations of 1 and 2 s it
        // goes after 1 s. With no live tween the delay stays 0.
        if (first) delay = fade->duration;
        first = false;
        fade->playForward();
    }
    engine::destroy(&object(), delay);
}

}  // namespace game
