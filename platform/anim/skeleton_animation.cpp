/*
 * Advances each active skeleton once per animation phase and puts the resulting pose and colours
 * on its child objects. A per-engine service holds the list of skeletons; a skeleton joins it on
 * creation, takes its data and builds its state. In an update the state moves on first, which may
 * run handlers, then the pose is gathered and applied. Colours come last, because applying the
 * pose is what hands them their alpha values.
 */
#include "platform/anim/skeleton_animation.h"

#include <cmath>

#include "platform/anim/component_list.h"
#include "platform/anim/skeleton_renderer.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/time/runtime.h"

namespace engine {
namespace {

// Per-engine list of skeletons, updated after the tween components.
class SkeletonRunner {
   public:
    SkeletonRunner() {
        hook_ = Runtime::current().addPhaseHook(
            FramePhase::Animation, [this] { update(); }, hook_order::kSkeletons);
    }
    ~SkeletonRunner() { Runtime::current().removePhaseHook(hook_); }
    SkeletonRunner(const SkeletonRunner&) = delete;
    SkeletonRunner& operator=(const SkeletonRunner&) = delete;

    ComponentList<SkeletonAnimation> list;

   private:
    void update() {
        const auto dt = static_cast<float>(Time::delta());
        list.forEach([&](SkeletonAnimation& s) {
            if (s.isActiveAndEnabled()) s.advance(dt);
        });
    }
    Runtime::HookToken hook_ = 0;
};

}  // namespace

void SkeletonAnimation::onCreate() {
    Runtime::current().service<SkeletonRunner>().list.add(this);
    if (SkeletonDataAsset* asset = skeletonData.get()) data_ = asset->data();
    if (!object().get<SkeletonRenderer>()) object().add<SkeletonRenderer>();
    build();
}

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // The new data is stored at once, but the old state lives on until advance() has returned from
    // its update.
    if (updating_) {
        rebuildAfterUpdate_ = true;  // the state is in use by its own handlers
        return;
    }
    build();
}

void SkeletonAnimation::build() {
    state_.reset();
    if (!data_) return;
    state_ = std::make_unique<AnimationState>(data_, object().name());
    targets_.reset(&object(), data_->targets());
    colors_.collect(object());
    // The name and the loop flag come from the same side: startingLoop counts only when
    // startingAnimation is given.
    bool useOwn = startingAnimation.empty();
    const std::string& start = useOwn ? data_->start() : startingAnimation;
    if (!start.empty()) state_->setAnimation(0, start, useOwn ? data_->startLoop() : startingLoop);
}

std::optional<AnimationInfo> SkeletonAnimation::findAnimation(std::string_view name) const {
    if (!data_) return std::nullopt;
    const SkeletonClip* c = data_->find(name);
    if (!c) return std::nullopt;
    return AnimationInfo{c->name, c->duration};
}

void SkeletonAnimation::advance(float dt) {
    if (!state_) return;
    // A NaN or infinite scale would carry over into the state's time, so it is put back to 1.
    if (!std::isfinite(timeScale)) timeScale = 1;
    // A handler run by the update may destroy this component, so no member may be touched
    // afterwards until the Ref has been tested.
    Ref<SkeletonAnimation> self(this);
    updating_ = true;
    state_->update(dt * timeScale);
    updating_ = false;
    if (!self) return;  // a handler destroyed it
    // Rebuilding before the gather lets the new starting animation pose the objects in this same
    // frame.
    if (rebuildAfterUpdate_) {
        rebuildAfterUpdate_ = false;
        build();
        if (!state_) return;
    }
    targets_.begin();
    colors_.begin();
    state_->gather(targets_);
    targets_.apply([this](SceneObject& part, float alpha) { colors_.setAlpha(part, alpha); });
    colors_.apply(skeleton.color);
}

Tween Tween::skeletonColor(SkeletonAnimation* s, Color end, float duration) {
    if (!s) {
        log::error("Tween refused: skeletonColor on an empty skeleton");
        return {};
    }
    Ref<SkeletonAnimation> ref(s);
    return to(std::function<Color()>([ref] { return ref ? ref->skeleton.color : Color::white(); }),
              std::function<void(Color)>([ref](Color c) {
                  if (SkeletonAnimation* k = ref.get()) k->skeleton.color = c;
              }),
              end, duration)
        .guardWith(s);
}

}  // namespace engine
