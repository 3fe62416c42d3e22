#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/anim/particle_system.h"
#include "platform/data/scenes.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/finish/EndMove.h"
#include "race/finish/FinishDecor.h"
#include "tests/race/race_world.h"
#include "vehicles/CameraFollowCar.h"

namespace racetest {
namespace {

constexpr int kW = 320, kH = 180;

struct DecorCase {
    const char* level;
    bool fireworks;  // else a balloon
};

std::string caseName(const ::testing::TestParamInfo<DecorCase>& info) {
    return std::string(info.param.level) + (info.param.fireworks ? "_fireworks" : "_balloons");
}

// Pixels within radius of a screen point (y up) that look like the decoration: bright red well over blue
// (the sparks run from orange to yellow, the balloons are pink), which the dimmed scene never shows.
int brightPixelsNear(const engine::Texture2D& shot, engine::Vec2 at, float radius) {
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            float dx = static_cast<float>(x) - at.x, dy = static_cast<float>(y) - at.y;
            if (dx * dx + dy * dy > radius * radius) continue;
            engine::Color c = shot.getPixel(x, y);
            if (c.r > 0.75f && c.r - c.b > 0.25f) ++n;
        }
    return n;
}

// What the main camera alone draws (the world and the victory object; no UI and no developer panel).
std::shared_ptr<engine::Texture2D> mainCameraShot(engine::Camera& camera) {
    std::shared_ptr<engine::RenderTexture> target = engine::RenderTarget::acquireTemporary(kW, kH);
    if (!target) return nullptr;
    auto shot = engine::Texture2D::create(kW, kH, engine::TextureFormat::RGB24, false);
    std::shared_ptr<engine::RenderTexture> own = camera.targetTexture;
    camera.targetTexture = target;
    camera.render();
    shot->readPixels(target.get(), engine::Rect{0, 0, static_cast<float>(kW), static_cast<float>(kH)}, 0, 0);
    camera.targetTexture = own;
    engine::RenderTarget::release(target);
    return shot;
}

// The race's finish: the victory object dims the whole view, and the fireworks and the balloons stay bright
// above the dimming (the trophy keeps the centre, so the decoration is looked at left of it).
class FinishDecorOrder : public RaceWorld, public ::testing::WithParamInterface<DecorCase> {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        engine::Device::setScreenSize(kW, kH);
        ASSERT_TRUE(engine::RenderSystem::current().useOffscreenBackend(kW, kH));
    }
};

TEST_P(FinishDecorOrder, DrawsAboveTheVictoryDimming) {
    const DecorCase& c = GetParam();
    engine::LoadOp op = engine::Scenes::load(c.level);
    runFrames(1);
    ASSERT_TRUE(op->done() && !op->failed()) << op->error();
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    if (auto* follow = main->object().get<game::CameraFollowCar>()) follow->setEnabled(false);

    engine::Vec3 target;
    engine::ParticleSystem* sparks = nullptr;
    if (c.fireworks) {
        auto* fireworks = engine::findFirst<game::FinallyParticleUse>();
        ASSERT_NE(fireworks, nullptr);
        sparks = fireworks->object().getInChildren<engine::ParticleSystem>(true);
        ASSERT_NE(sparks, nullptr);
        target = sparks->transform().position();
    } else {
        auto* balloon = engine::findFirst<game::QiqiuPS>();
        ASSERT_NE(balloon, nullptr);
        target = balloon->transform().position();
    }
    float halfWidth = main->orthographicSize * static_cast<float>(kW) / static_cast<float>(kH);
    engine::Vec3 eye = main->transform().position();
    main->transform().setPosition({target.x + halfWidth * 0.55f, target.y, eye.z});

    std::shared_ptr<engine::Texture2D> before = mainCameraShot(*main);
    ASSERT_NE(before, nullptr);

    auto* line = engine::findFirst<game::EndMove>();
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->VictoryGm.empty());
    engine::SceneObject* victory = engine::instantiate(line->VictoryGm[0].get()->root());
    ASSERT_NE(victory, nullptr);
    victory->transform().setParent(&main->transform(), false);
    victory->transform().setLocalPosition({0, 0, 10});  // where the finish line puts it
    runSeconds(1.0);                                    // the dimming is complete
    if (sparks) {
        sparks->play();
        runSeconds(0.1);
    }
    std::shared_ptr<engine::Texture2D> shot = mainCameraShot(*main);
    ASSERT_NE(shot, nullptr);
    if (std::getenv("FINISH_DECOR_DUMP")) {
        auto png = shot->encodePng();
        std::FILE* f = std::fopen(("/tmp/" + caseName({c, 0}) + ".png").c_str(), "wb");
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
    engine::Vec3 at = main->worldToScreenPoint(target);
    float pixelsPerMetre = static_cast<float>(kH) / (2 * main->orthographicSize);
    EXPECT_GT(brightPixelsNear(*shot, {at.x, at.y}, 1.5f * pixelsPerMetre), 3) << "dimmed at the finish";
    // The dimming itself is there: the far right of the view, beyond the trophy, is darker than before.
    auto brightness = [](engine::Color c) { return c.r + c.g + c.b; };
    EXPECT_LT(brightness(shot->getPixel(kW - 10, static_cast<int>(at.y))),
              0.8f * brightness(before->getPixel(kW - 10, static_cast<int>(at.y))));
}

INSTANTIATE_TEST_SUITE_P(Race, FinishDecorOrder,
                         ::testing::Values(DecorCase{"level_flat", true}, DecorCase{"level_flat", false},
                                           DecorCase{"level_hills", true}, DecorCase{"level_hills", false}),
                         caseName);

}  // namespace
}  // namespace racetest
