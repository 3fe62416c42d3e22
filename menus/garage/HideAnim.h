#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Switches go_Hide off while the own sprite is off screen and on again when it shows.
class HideAnim : public engine::ComponentT<HideAnim> {
   public:
    engine::Ref<engine::SceneObject> go_Hide;

    static void declareFields(engine::Fields<HideAnim>& f) { f("go_Hide", &HideAnim::go_Hide); }

    void onStart() override;
    void onVisible() override;
    void onInvisible() override;
};

// Keeps the own world position on followTrs.
class ItemFollow : public engine::ComponentT<ItemFollow> {
   public:
    engine::Ref<engine::SceneObject> followTrs;

    static void declareFields(engine::Fields<ItemFollow>& f) { f("followTrs", &ItemFollow::followTrs); }

    void onFrame() override;
};

// An empty component kept for the scene data that names it.
class CommandBufferTest : public engine::ComponentT<CommandBufferTest> {
   public:
    static void declareFields(engine::Fields<CommandBufferTest>&) {}
};

// A plain record; nothing uses it.
struct BorderLimit {
    engine::Vec3 pos;
    static void declareFields(engine::Fields<BorderLimit>& f) { f("pos", &BorderLimit::pos); }
};

}  // namespace game
