/*
 * Checks components that react to being on screen, and two that set up materials and draw order.
 * Objects are put at x = 300, out of the camera's view, or at 0, within it, and two frames are run
 * after a move before the result is read. Where a component's fields or neighbours must be in
 * place before it starts, the object is built inactive and switched on last. The probes share one
 * static root object, which the tests check for reuse and for being made again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/render/material.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/scenery/VisibilityAids.h"
#include "tests/race/race_world.h"

namespace racetest {
namespace {

// Gives the object something to draw. Visibility is judged through a renderer, so a probe without
// one does nothing but log.
void addSprite(engine::SceneObject& o) {
    o.add<engine::SpriteRenderer>()->sprite =
        engine::Sprite::whole(engine::Texture2D::solid(8, 8, engine::Color::white()));
}

class VisibilityAidsTest : public RaceWorld {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        makeMainCamera();
    }
    // A group with a probe child (a sprite at x) carrying VisibleRange.
    game::VisibleRange* makeProbe(const std::string& name, float x, engine::SceneObject* target = nullptr,
                                  engine::SceneObject** groupOut = nullptr) {
        engine::SceneObject* group = engine::createObject(name + "Group");
        // Handed out here because the probe leaves this group when it is activated, so its parent
        // no longer leads back to it.
        if (groupOut) *groupOut = group;
        engine::SceneObject* probe = engine::createObject(name, group);
        probe->setActive(false);
        probe->transform().setPosition({x, 0, 0});
        addSprite(*probe);
        auto* range = probe->add<game::VisibleRange>();
        // Null makes the probe take its parent group as the target.
        range->_Target = target;
        probe->setActive(true);
        return range;
    }
};

TEST_F(VisibilityAidsTest, AProbeOffScreenSwitchesItsGroupOffFromTheStartAndOnWhenSeen) {
    engine::SceneObject* group = nullptr;
    game::VisibleRange* range = makeProbe("Probe", 300, nullptr, &group);
    EXPECT_EQ(range->_Target.get(), group);
    // Already off before a frame has been run by the test.
    EXPECT_FALSE(group->isActiveSelf());
    EXPECT_EQ(range->object().name(), "( -  - )   Probe");
    ASSERT_TRUE(game::VisibleRange::VisibleRoot);
    // The probe has to sit outside the group it controls: as a child it would be switched off
    // along with it and could not turn it on again.
    EXPECT_EQ(range->transform().parent(), &game::VisibleRange::VisibleRoot->transform());
    EXPECT_EQ(game::VisibleRange::VisibleRoot->transform().parent(), nullptr);
    EXPECT_EQ(game::VisibleRange::VisibleRoot->name(), "Visible Root");
    // The move to the new parent keeps the world position; otherwise the probe would watch another
    // place.
    EXPECT_FLOAT_EQ(range->transform().position().x, 300);
    runFrames(2);
    EXPECT_FALSE(group->isActiveSelf());
    // Moves the probe alone; it decides for the group wherever the group itself is.
    range->transform().setPosition({0, 0, 0});
    runFrames(2);
    EXPECT_TRUE(group->isActiveSelf());
    EXPECT_EQ(range->object().name(), "( 0 0 )   Probe");
}

TEST_F(VisibilityAidsTest, ASetTargetIsKeptAndTwoProbesShareOneRoot) {
    engine::SceneObject* other = engine::createObject("Other");
    game::VisibleRange* a = makeProbe("A", 300, other);
    game::VisibleRange* b = makeProbe("B", 300);
    EXPECT_EQ(a->_Target.get(), other);
    EXPECT_FALSE(other->isActiveSelf());
    EXPECT_EQ(a->transform().parent(), b->transform().parent());
    // Counts by name among the scene's top objects, which would also reveal a spare root that no
    // probe hangs on.
    int roots = 0;
    for (engine::SceneObject* o : engine::World::current().activeScene().roots())
        if (o->name() == "Visible Root") ++roots;
    EXPECT_EQ(roots, 1);
}

TEST_F(VisibilityAidsTest, ADestroyedRootIsMadeAgain) {
    makeProbe("A", 0);
    engine::SceneObject* first = game::VisibleRange::VisibleRoot.get();
    // VisibleRoot is static and can outlast the object it refers to. The next probe must notice
    // that and not attach itself to a destroyed root.
    engine::destroyNow(first);
    game::VisibleRange* b = makeProbe("B", 0);
    ASSERT_TRUE(game::VisibleRange::VisibleRoot);
    EXPECT_EQ(b->transform().parent(), &game::VisibleRange::VisibleRoot->transform());
}

TEST_F(VisibilityAidsTest, AProbeWithoutARendererLeavesItsTargetAndName) {
    engine::SceneObject* group = engine::createObject("Group");
    engine::SceneObject* probe = engine::createObject("Bare", group);
    // Added to an active object, as there is no field to set first. The message must appear once,
    // not once per frame.
    probe->add<game::VisibleRange>();
    runFrames(2);
    EXPECT_TRUE(group->isActiveSelf());
    EXPECT_EQ(probe->name(), "Bare");
    EXPECT_EQ(logCount("VisibleRange on Bare: no renderer"), 1);
}

TEST_F(VisibilityAidsTest, TheAnimatorRunsOnlyWhileOnScreen) {
    engine::SceneObject* bat = engine::createObject("Bat");
    bat->transform().setPosition({300, 0, 0});
    addSprite(*bat);
    auto* animator = bat->add<engine::Animator>();
    // Added last, when the position, sprite and animator are in place, since the animator is
    // expected to be off straight away.
    bat->add<game::AutoAnimatorEnable>();
    EXPECT_FALSE(animator->enabled());
    runFrames(2);
    EXPECT_FALSE(animator->enabled());
    bat->transform().setPosition({0, 0, 0});
    runFrames(2);
    EXPECT_TRUE(animator->enabled());
    // Back out of view, to show that the switch works in both directions and not just the first
    // time.
    bat->transform().setPosition({300, 0, 0});
    runFrames(2);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(VisibilityAidsTest, CustomShadersAreLookedUpByNameAndUnknownNamesLeaveTheMaterial) {
    engine::SceneObject* o = engine::createObject("Lava");
    o->setActive(false);
    o->add<engine::MeshHolder>();
    auto* renderer = o->add<engine::MeshRenderer>();
    auto known = engine::Material::create("Unlit/Additive", "lava_glow");
    auto unknown = std::make_shared<engine::Material>(&engine::Shader::transparent(), "odd");
    // Static because the material keeps a pointer to the shader, as the address check at the end
    // shows, so the shader must outlive it. Its name is not one that the lookup finds.
    static const engine::Shader custom("Custom/Nowhere", engine::BlendMode::Blend);
    unknown->setShader(&custom);
    renderer->materials = {known, unknown};
    auto* apply = o->add<game::ApplyCustomShader>();
    o->setActive(true);
    // One name per material, in the order of the renderer's list.
    ASSERT_EQ(apply->shaderNames.size(), 2u);
    EXPECT_EQ(apply->shaderNames[0], "Unlit/Additive");
    EXPECT_EQ(&known->shader(), engine::Shader::find("Unlit/Additive"));
    EXPECT_EQ(&unknown->shader(), &custom);
}

TEST_F(VisibilityAidsTest, ParticleShowOrderSetsTheSortingOrder) {
    engine::SceneObject* o = engine::createObject("Dust");
    o->setActive(false);
    o->add<engine::ParticleSystem>();
    auto* renderer = o->add<engine::ParticleRenderer>();
    // Set while the object is inactive: the order is applied on activation, and it is read below
    // without running a frame.
    o->add<game::ParTicleShowOrder>()->Order = 9;
    o->setActive(true);
    EXPECT_EQ(renderer->sortingOrder, 9);
}

}  // namespace
}  // namespace racetest
