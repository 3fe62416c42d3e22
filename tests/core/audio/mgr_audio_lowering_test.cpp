/*
 * Checks how SetLowered scales volumes by VolumeRatio, which is 0.25 here unless a test sets it.
 * Lowering multiplies the sources it reaches and restoring divides them by the same ratio, while
 * sources started in between take their start volume from the rule of their channel. The tests
 * cover both directions, then the ratio itself, which is checked when the component is set up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/data/resources.h"
#include "tests/core/audio/audio_fixture.h"

using engine::AudioSource;
using game::MgrAudio;

namespace {

class MgrAudioLoweringTest : public audiotest::AudioTest {};

// Lowering takes 1 to 0.25 and 0.2 to 0.05, and restoring divides by 0.25 to get back. Object
// sources and UI sounds are outside this and stay at 0.6.
TEST_F(MgrAudioLoweringTest, LoweringOnceAndRestoringBringsVolumesBack) {
    AudioSource* full = audio->PlayAudio("bgm_title", true, 1, 1, nullptr, false);
    AudioSource* quiet = audio->PlayMultAudio("bgm_title", 0.2f, 1.f, false);
    AudioSource* ignoring = audio->PlayAudio("end_cheers", true, 0.2f, true);
    AudioSource* onObject = audio->PlayAudioOn(engine::createObject("Holder"), "bgm_title", true, 0.6f, 1);
    AudioSource* ui = audio->PlayMultAudio("coin_magic", 0.6f, 1.f, true);

    audio->SetLowered(true);
    // The repeated call must change nothing: multiplying twice would leave the full source at
    // 0.0625.
    audio->SetLowered(true);
    EXPECT_TRUE(audio->IsLowered());
    EXPECT_FLOAT_EQ(full->volume(), 0.25f);
    EXPECT_FLOAT_EQ(quiet->volume(), 0.05f);
    EXPECT_FLOAT_EQ(onObject->volume(), 0.6f);
    EXPECT_FLOAT_EQ(ui->volume(), 0.6f);

    // A source started while lowered with ignoreRatio is divided on restore all the same.
    AudioSource* lateIgnoring = audio->PlayAudio("coin_magic", true, 0.2f, true);
    audio->SetLowered(false);
    EXPECT_FALSE(audio->IsLowered());
    EXPECT_FLOAT_EQ(full->volume(), 1.f);
    EXPECT_FLOAT_EQ(quiet->volume(), 0.2f);
    EXPECT_FLOAT_EQ(ignoring->volume(), 0.2f);
    // Started at 0.2 without the ratio, then divided by it: 0.2 / 0.25 = 0.8.
    EXPECT_FLOAT_EQ(lateIgnoring->volume(), 0.8f);
    EXPECT_FLOAT_EQ(onObject->volume(), 0.6f);
    EXPECT_FLOAT_EQ(ui->volume(), 0.6f);
}

TEST_F(MgrAudioLoweringTest, NewPlaysWhileLoweredFollowTheirChannelsRule) {
    struct Case {
        const char* play;
        std::function<AudioSource*(MgrAudio&)> call;
        bool lowered;
    };
    const Case cases[] = {
        {"PlayAudio", [](MgrAudio& a) { return a.PlayAudio("bgm_title", true, 0.8f, false); }, true},
        {"PlayAudio ignoreRatio", [](MgrAudio& a) { return a.PlayAudio("bgm_title", true, 0.8f, true); },
         false},
        {"PlayMultAudio", [](MgrAudio& a) { return a.PlayMultAudio("bgm_title", 0.8f, 1.f, false); }, true},
        {"PlayMultAudio uiSound", [](MgrAudio& a) { return a.PlayMultAudio("bgm_title", 0.8f, 1.f, true); },
         false},
        {"PlayAudioOn",
         [](MgrAudio& a) {
             return a.PlayAudioOn(engine::createObject("Holder"), "bgm_title", true, 0.8f, 1);
         },
         false},
        {"PlayPersistentAudio", [](MgrAudio& a) { return a.PlayPersistentAudio("bgm_title", true, 0.8f, 1); },
         true},
        {"PlayLoadedAudio",
         [](MgrAudio& a) {
             return a.PlayLoadedAudio(engine::ResourceStore::current().load("Audios/bgm_title"), nullptr,
                                      "bgm_title", true, 0.8f);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        // A new boot per case, since a named source left from an earlier case would be reused with
        // its first volume.
        boot();
        audio->SetLowered(true);
        AudioSource* s = c.call(*audio);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->volume(), c.lowered ? 0.2f : 0.8f);
    }
    // A sequence starts at volume 1, lowered.
    audio->SetLowered(true);
    AudioSource* joint = audio->PlayJointAudio("S", {"bgm_title"}, {0}, nullptr);
    ASSERT_NE(joint, nullptr);
    EXPECT_FLOAT_EQ(joint->volume(), 0.25f);
}

// The accepted range is above 0 up to and including 1. Zero must be refused because restoring
// divides by the ratio. NaN has a case of its own because it compares false with both bounds.
TEST_F(MgrAudioLoweringTest, VolumeRatioOutsideItsRangeFallsBackAtSetUp) {
    struct Case {
        float ratio;
        float used;
        int warnings;
    };
    const Case cases[] = {
        {0.f, 0.25f, 1}, {-1.f, 0.25f, 1}, {1.5f, 0.25f, 1}, {NAN, 0.25f, 1}, {0.5f, 0.5f, 0}, {1.f, 1.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        h().clearLogs();
        engine::SceneObject* prototype = engine::makePrototype("Audio");
        // The ratio is set on the prototype because the check runs while the instance is being set
        // up; the corrected value is then read from the instance.
        prototype->add<MgrAudio>()->VolumeRatio = c.ratio;
        engine::SceneObject* made = engine::instantiate(prototype);
        ASSERT_NE(made, nullptr);
        EXPECT_FLOAT_EQ(made->get<MgrAudio>()->VolumeRatio, c.used);
        EXPECT_EQ(warnings("MgrAudio: VolumeRatio"), c.warnings);
    }
}

}  // namespace
