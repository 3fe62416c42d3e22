#pragma once

#include <cstdint>
#include <map>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component.h"

namespace game {

// A trail under the pointer that cuts the rope links it swipes through: a link leaving its trigger loses
// its hinge, becomes an invisible trigger, and splits its rope's line.
//
// Built differently from a plain reading of the design, on purpose: with limitCutPerObject, a
// maxCutPerObject of 0 or less refuses every cut; without a main camera the cutter logs once and stays.
class RopeCutter : public engine::ComponentT<RopeCutter> {
   public:
    bool useTouch = false;
    engine::ClipRef cutSound;
    engine::AssetRef<engine::TemplateAsset> cutFX;
    bool limitCutCount = false;
    int maxCutCount = 5;
    bool limitCutPerObject = false;
    int maxCutPerObject = 2;
    bool newMatPerChunk = true;
    bool cutting = false;
    bool cutAllowed = true;
    int cutCount = 0;
    float lastCutTime = 0;
    float trailTime = 0;
    float releaseTime = 0;
    std::map<int64_t, int> cutsPerRope;

    static void declareFields(engine::Fields<RopeCutter>& f) {
        f("useTouch", &RopeCutter::useTouch);
        f("cutSound", &RopeCutter::cutSound);
        f("cutFX", &RopeCutter::cutFX);
        f("limitCutCount", &RopeCutter::limitCutCount);
        f("maxCutCount", &RopeCutter::maxCutCount);
        f("limitCutPerObject", &RopeCutter::limitCutPerObject);
        f("maxCutPerObject", &RopeCutter::maxCutPerObject);
        f("newMatPerChunk", &RopeCutter::newMatPerChunk);
    }

    void onCreate() override;
    void onFrame() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::AudioSource> audio_;
    engine::Ref<engine::TrailRenderer> trail_;
    bool noCameraLogged_ = false;
};

}  // namespace game
