/*
 * Checks that the live counts rise by exactly the expected amount while a thing exists and return
 * to their earlier values after it is ended. Each row creates its thing on a fresh object and
 * hands back a function that ends it; the test takes the counts before, during and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/position_tween.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/headless.h"
#include "platform/net/fake_transport.h"
#include "platform/net/web_core.h"
#include "platform/net/web_request.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/time/routine.h"
#include "tests/support/LiveCounts.h"
#include "tests/support/case_name.h"

namespace {

using testsupport::LiveCounts;

// Makes one thing on obj and returns how to end it; the counts then go up by `grown`.
struct CountCase {
    const char* name;
    std::function<std::function<void()>(engine::SceneObject* obj)> make;
    // Includes the object itself, which is created after the first count. Fields not named in a
    // row are 0, so any other count that moves fails the test.
    LiveCounts grown;
};

// The condition never becomes true, so the routine is still alive when the counts are taken and
// ends only with its host.
engine::Routine waitForever() {
    co_await engine::wait::until([] { return false; });
}

std::function<void()> destroyLater(engine::SceneObject* obj) {
    // Only the returned function destroys the object, so it is still there for the count in
    // between.
    return [obj] { engine::World::current().destroy(obj); };
}

const CountCase kCases[] = {
    {"Object", [](engine::SceneObject* obj) { return destroyLater(obj); }, {.objects = 1}},
    {"AudioSource",
     [](engine::SceneObject* obj) {
         obj->add<engine::AudioSource>();
         return destroyLater(obj);
     },
     {.objects = 1, .components = 1, .audioSources = 1}},
    {"TweenComponent",
     [](engine::SceneObject* obj) {
         // A duration of 100 keeps the tween running well past the two frames before the count.
         engine::beginTween<engine::PositionTween>(obj, 100, engine::Vec3{1, 0, 0});
         return destroyLater(obj);
     },
     {.objects = 1, .components = 1, .tweenComponents = 1}},
    {"ValueTween",
     [](engine::SceneObject* obj) {
         engine::Tween::localPositionX(obj, 5, 100);
         return destroyLater(obj);
     },
     {.objects = 1, .tweens = 1}},
    {"Routine",
     [](engine::SceneObject* obj) {
         obj->add<engine::AudioSource>()->startRoutine(waitForever());
         return destroyLater(obj);
     },
     {.objects = 1, .components = 1, .audioSources = 1, .routines = 1}},
    {"Textures",
     [](engine::SceneObject* obj) {
         // The extra shared_ptr gives all copies of the returned function one common holder. That
         // function still exists at the final count, so it must let go of the textures explicitly;
         // destroying the object alone would leave them counted.
         auto picture = std::make_shared<std::shared_ptr<engine::Texture2D>>(engine::Texture2D::create(4, 4));
         auto target =
             std::make_shared<std::shared_ptr<engine::RenderTexture>>(engine::RenderTexture::create(4, 4));
         return [obj, picture, target] {
             picture->reset();
             target->reset();
             destroyLater(obj)();
         };
     },
     {.objects = 1, .textures = 2}},
    {"WebRequest",
     [](engine::SceneObject* obj) {
         // The reply never completes, so the request is still in progress when it is counted.
         engine::net::useFakeTransport().reply("http://127.0.0.1/x", engine::net::FakeReply::hanging());
         auto request = std::make_shared<engine::WebRequest>(engine::WebRequest::get("http://127.0.0.1/x"));
         request->send();
         return [obj, request]() mutable {
             *request = engine::WebRequest();  // disposing of it aborts the transfer
             destroyLater(obj)();
         };
     },
     {.objects = 1, .webRequests = 1}},
};

class LiveCountsTest : public ::testing::TestWithParam<CountCase> {};

LiveCounts minus(const LiveCounts& a, const LiveCounts& b) {
    // Filled by position, so the order here must match the order of the fields in LiveCounts.
    return {a.objects - b.objects,         a.components - b.components,
            a.textures - b.textures,       a.audioSources - b.audioSources,
            a.webRequests - b.webRequests, a.routines - b.routines,
            a.tweens - b.tweens,           a.tweenComponents - b.tweenComponents};
}

TEST_P(LiveCountsTest, GoUpWhileTheThingLivesAndBackDownAfter) {
    engine::Headless h;
    // Lets anything left from starting up settle before the first count.
    h.runFrames(1);
    const LiveCounts before = testsupport::liveCounts();
    engine::SceneObject* obj = engine::createObject("Counted");
    std::function<void()> end = GetParam().make(obj);
    // Two frames also follow the ending, since destruction need not be complete when the call
    // returns.
    h.runFrames(2);
    EXPECT_EQ(minus(testsupport::liveCounts(), before), GetParam().grown);
    end();
    h.runFrames(2);
    EXPECT_EQ(testsupport::liveCounts(), before);
}

INSTANTIATE_TEST_SUITE_P(Things, LiveCountsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testsupport::caseName(info.index, info.param.name); });

}  // namespace
