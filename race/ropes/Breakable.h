#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/physics/hinge_joint.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// On every link of a rope: the link breaks when it bends too far against the link its hinge holds, or is
// pulled too far from it. Tests begin one second after the link is enabled.
//
// Built differently from a plain reading of the design, on purpose: with limitBreakCount, children of the
// rope without a Breakable are skipped.
class Breakable : public engine::ComponentT<Breakable> {
   public:
    static constexpr const char* kSoundPlayerName = "Break Sound Player";
    static inline engine::Ref<engine::AudioSource> audioSrc;

    float breakAngle = 30;
    float breakDistance = 1.3f;
    bool newMatPerChunk = true;
    bool limitBreakCount = false;
    int maxBreakCount = 3;
    engine::ClipRef chainBreakSound;
    engine::AssetRef<engine::TemplateAsset> breakFX;
    engine::Ref<engine::HingeJoint> hinge;
    engine::Ref<engine::HingeJoint> neighbourHinge;
    engine::Ref<engine::SceneObject> neighbour;
    bool broken = false;
    bool neighbourFound = false;
    float enableTime = 0;
    int breakCount = 0;

    static void declareFields(engine::Fields<Breakable>& f) {
        f("breakAngle", &Breakable::breakAngle);
        f("breakDistance", &Breakable::breakDistance);
        f("newMatPerChunk", &Breakable::newMatPerChunk);
        f("limitBreakCount", &Breakable::limitBreakCount);
        f("maxBreakCount", &Breakable::maxBreakCount);
        f("chainBreakSound", &Breakable::chainBreakSound);
        f("breakFX", &Breakable::breakFX);
    }

    void FindNeighbour();
    void Break();

    void onCreate() override;
    void onEnable() override;
    void onPhysicsStep() override;
};

}  // namespace game
