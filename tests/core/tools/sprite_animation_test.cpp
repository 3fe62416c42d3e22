#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tools/SpriteAnimation.h"
#include "platform/ui/atlas.h"
#include "platform/ui/sprite.h"
#include "tests/core/core_fixture.h"

using game::LastFrameMode;
using game::SpriteAnimation;

namespace {

std::shared_ptr<engine::ui::Atlas> makeAtlas(const std::vector<std::string>& names) {
    std::vector<engine::ui::AtlasSprite> sprites;
    float x = 0;
    for (const auto& n : names) {
        sprites.push_back({n, x, 0, 16 + x, 8, {}});
        x += 10;
    }
    return std::make_shared<engine::ui::Atlas>("Atlases/test", nullptr, sprites);
}

class SpriteAnimationTest : public coretest::CoreTest {
   protected:
    // An animation set up from a prototype, so its first frame sees the given settings.
    SpriteAnimation* make(const std::vector<std::string>& names,
                          const std::function<void(SpriteAnimation&)>& set) {
        atlas_ = makeAtlas(names);
        auto* prototype = engine::makePrototype("Anim");
        auto* sprite = prototype->add<engine::ui::Sprite>();
        if (!names.empty()) sprite->atlas = engine::AssetRef<engine::ui::Atlas>(atlas_);
        auto* anim = prototype->add<SpriteAnimation>();
        if (set) set(*anim);
        return engine::instantiate(prototype)->get<SpriteAnimation>();
    }
    // The sprite names shown frame by frame, repeats collapsed.
    std::vector<std::string> shown(SpriteAnimation* anim, double seconds) {
        std::vector<std::string> out;
        auto* sprite = anim->object().get<engine::ui::Sprite>();
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            h().runFrames(1);
            if (out.empty() || out.back() != sprite->spriteName) out.push_back(sprite->spriteName);
        }
        return out;
    }
    std::shared_ptr<engine::ui::Atlas> atlas_;
};

const std::vector<std::string> kFour = {"f0", "f1", "f2", "f3"};

TEST_F(SpriteAnimationTest, PlaysThePartsEdgeCases) {
    using Strings = std::vector<std::string>;
    struct Case {
        const char* name;
        Strings atlas;
        std::function<void(SpriteAnimation&)> set;
        std::function<void(SpriteAnimation&)> beforeRun;
        double seconds;
        Strings shown;
        bool playingAfter;
        float alphaAfter;
    };
    const Case cases[] = {
        {"loop from start frame 2",
         kFour,
         [](SpriteAnimation& a) { a.m_StartFrame = 2; },
         nullptr,
         0.35,
         {"f2", "f3", "f2", "f3"},
         true,
         255},
        {"Empty clears the loop set in data",
         kFour,
         [](SpriteAnimation& a) { a.m_LastFrameType = LastFrameMode::Empty; },
         nullptr,
         1,
         {"f0", "f1", "f2", "f3"},
         false,
         0},
        {"FirstFrame shows the first image and stops",
         kFour,
         [](SpriteAnimation& a) {
             a.m_LastFrameType = LastFrameMode::FirstFrame;
             a.m_StartFrame = 1;
         },
         nullptr,
         1,
         {"f1", "f2", "f3", "f0"},
         false,
         255},
        {"backwards from 0 begins at the last image",
         kFour,
         [](SpriteAnimation& a) {
             a.m_AutoPlay = false;
             a.m_Loop = false;
         },
         [](SpriteAnimation& a) { a.Play(false); },
         1,
         {"f3", "f2", "f1", "f0"},
         false,
         255},
        {"backwards from 3 ends after 0",
         kFour,
         [](SpriteAnimation& a) {
             a.m_AutoPlay = false;
             a.m_Loop = false;
         },
         [](SpriteAnimation& a) {
             a.frameIndex = 3;
             a.Play(false);
         },
         1,
         {"f3", "f2", "f1", "f0"},
         false,
         255},
        {"one image never changes", {"only"}, nullptr, nullptr, 0.5, {"only"}, true, 255},
        {"one delta never changes",
         kFour,
         [](SpriteAnimation& a) { a.m_FixedDeltas = {0.05f}; },
         nullptr,
         0.5,
         {"f0"},
         true,
         255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        SpriteAnimation* anim = make(c.atlas, c.set);
        h().runFrames(1);  // first frame: set-up
        if (c.beforeRun) c.beforeRun(*anim);
        std::vector<std::string> names = {anim->object().get<engine::ui::Sprite>()->spriteName};
        for (auto& n : shown(anim, c.seconds))
            if (n != names.back()) names.push_back(n);
        EXPECT_EQ(names, c.shown);
        EXPECT_EQ(anim->IsPlaying(), c.playingAfter);
        EXPECT_EQ(anim->object().get<engine::ui::Sprite>()->alpha(), c.alphaAfter);
        if (c.name == std::string("Empty clears the loop set in data")) {
            EXPECT_FALSE(anim->m_Loop);
        }
        if (c.name == std::string("FirstFrame shows the first image and stops")) {
            EXPECT_EQ(anim->frameIndex, 1);
        }
    }
}

TEST_F(SpriteAnimationTest, FramesArePrefixedAndSortedByBytes) {
    SpriteAnimation* anim =
        make({"idle_1", "run_1", "run_2", "run_10"}, [](SpriteAnimation& a) { a.m_Prefix = "run_"; });
    h().runFrames(1);
    EXPECT_EQ(anim->frameNames, (std::vector<std::string>{"run_1", "run_10", "run_2"}));
    EXPECT_EQ(anim->m_FixedDeltas, (std::vector<float>{0.1f, 0.1f, 0.1f}));
    anim->frameNames.push_back("marker");
    anim->SetPrefix("run_");  // the same prefix: no rebuild
    EXPECT_EQ(anim->frameNames.back(), "marker");
    anim->SetPrefix("");
    EXPECT_EQ(anim->frameNames, (std::vector<std::string>{"idle_1", "run_1", "run_10", "run_2"}));
}

TEST_F(SpriteAnimationTest, DelayedStartStaysHiddenThenShowsAndWaitsLonger) {
    SpriteAnimation* anim = make(kFour, [](SpriteAnimation& a) {
        a.m_Delay = 0.5f;
        a.m_StartHide = true;
    });
    auto* sprite = anim->object().get<engine::ui::Sprite>();
    h().runFrames(1);
    EXPECT_TRUE(anim->IsHidden());
    h().runFor(0.45);
    EXPECT_TRUE(anim->IsHidden());
    EXPECT_EQ(sprite->spriteName, "f0");
    h().runFor(0.1);  // 0.55 s: shown, still the first image
    EXPECT_EQ(sprite->alpha(), 255.f);
    EXPECT_EQ(sprite->spriteName, "f0");
    h().runFor(0.1);  // 0.65 s: past the delay and one display time
    EXPECT_EQ(sprite->spriteName, "f1");
}

TEST_F(SpriteAnimationTest, IndexFaultsShowNothingAndLogOncePerRebuild) {
    struct Case {
        const char* name;
        std::vector<std::string> atlas;
        std::function<void(SpriteAnimation&)> set;
        std::function<void(SpriteAnimation&)> act;
        int warnings;
        std::string shownAfter;
    };
    const Case cases[] = {
        {"no atlas", {}, nullptr, [](SpriteAnimation& a) { a.ShowFrame(0); }, 1, ""},
        {"prefix matching nothing", kFour, [](SpriteAnimation& a) { a.m_Prefix = "walk"; },
         [](SpriteAnimation& a) { a.ResetToFirstFrame(); }, 1, ""},
        {"start frame outside the list", kFour, [](SpriteAnimation& a) { a.m_StartFrame = 9; }, nullptr, 0,
         "f3"},
        {"ShowFrame with a bad index", kFour, nullptr,
         [](SpriteAnimation& a) {
             a.ShowFrame(7);
             a.ShowFrame(-1);
         },
         1, "f0"},
        {"fewer deltas than frames", kFour,
         [](SpriteAnimation& a) {
             a.m_FixedDeltas = {0.05f, 0.05f};
             a.m_Loop = false;
         },
         [](SpriteAnimation&) {}, 0, "f3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        SpriteAnimation* anim = make(c.atlas, c.set);
        h().clearLogs();
        h().runFrames(1);
        if (c.act) c.act(*anim);
        h().runFor(1);
        EXPECT_EQ(h().capture().count(engine::log::Kind::Warning, "SpriteAnimation: frame"), c.warnings);
        EXPECT_EQ(anim->object().get<engine::ui::Sprite>()->spriteName, c.shownAfter);
    }
}

}  // namespace
