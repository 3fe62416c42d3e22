/*
 * Plays small skeleton clips on a three-object hierarchy and checks the poses, events and handles
 * that result. A clip holds timelines that address a child by path; the animation state runs
 * entries on numbered tracks, and each frame the result is written to the children's transforms,
 * active flags and tints. Handlers may change the state or destroy the skeleton while events are
 * being raised, and the tests rely on both. Time moves in steps of 0.25 s unless a test passes its
 * own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim_test_support.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/tween.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

PoseKey key(float t) { return PoseKey(t); }

// "idle" (1 s) moves body/eye along x from 0 to 2; "idle2" (0.5 s) holds it at 5; "yan" (1 s) keys only
// the eye's y, on a higher track; "blink" hides and shows the eye.
std::shared_ptr<const SkeletonData> trainData() {
    std::vector<SkeletonClip> clips;
    clips.push_back(
        {"idle",
         1,
         {PoseTimeline("body/eye", {key(0).set(PoseChannel::X, 0), key(1).set(PoseChannel::X, 2)})},
         {}});
    // A single key holds its value for the whole clip, which makes this pose easy to tell from
    // idle's.
    clips.push_back({"idle2", 0.5f, {PoseTimeline("body/eye", {key(0).set(PoseChannel::X, 5)})}, {}});
    clips.push_back(
        {"yan",
         1,
         {PoseTimeline("body/eye", {key(0).set(PoseChannel::Y, 3), key(1).set(PoseChannel::Y, 3)})},
         {}});
    // Visibility steps instead of blending, and the last key leaves it unset, so the eye stays
    // hidden from 0.5 s on while its alpha drops to 0.5 at 0.75 s.
    clips.push_back(
        {"blink",
         1,
         {PoseTimeline("body/eye", {key(0).set(PoseChannel::Visible, 1).set(PoseChannel::Alpha, 1),
                                    key(0.5f).set(PoseChannel::Visible, 0).set(PoseChannel::Alpha, 1),
                                    key(0.75f).set(PoseChannel::Alpha, 0.5f)})},
         {}});
    // Names a child that the hierarchy lacks, for the missing-target test.
    clips.push_back({"ghost", 1, {PoseTimeline("nobody", {key(0).set(PoseChannel::X, 1)})}, {}});
    // The last two arguments pick the clip that starts by itself and make it loop.
    return std::make_shared<SkeletonData>(std::move(clips), "idle", true);
}

// Members are initialised in the order declared: the Frames comes first and each object needs the
// one before it. The names matter too, since the path "body/eye" is resolved from the object that
// carries the skeleton.
struct Train {
    animtest::Frames f;
    SceneObject* root = createObject("Train");
    SceneObject* body = createObject("body", root);
    SceneObject* eye = createObject("eye", body);
    animtest::Tinted* eyeSprite = eye->add<animtest::Tinted>();
    SkeletonAnimation* skel = root->add<SkeletonAnimation>();
    // Setting the data here creates the state at once, so tests can use state() before the first
    // frame.
    Train() { skel->setSkeletonData(trainData()); }
    AnimationState& state() { return *skel->state(); }
    Vec3 eyePos() const { return eye->transform().localPosition(); }
};

// Reads and moves the skeleton's starting entry in its first frame.
class Christmas : public ComponentT<Christmas> {
   public:
    std::string seen;
    void onStart() override {
        auto* s = object().get<SkeletonAnimation>();
        TrackEntry e = s && s->state() ? s->state()->getCurrent(0) : TrackEntry();
        seen = e.animationName();
        e.setTrackTime(0.5f);
    }
};

TEST(Skeleton, StartingEntryIsThereForAnotherComponentsFirstFrame) {
    Train t;
    auto* c = t.root->add<Christmas>();
    // The frame has no duration, so x = 1 can come only from onStart moving the entry to 0.5 s.
    // The pose must therefore be applied after other components have started.
    t.f.run(1, 0);
    EXPECT_EQ(c->seen, "idle");
    EXPECT_NEAR(t.eyePos().x, 1, 1e-5);
}

TEST(Skeleton, CompletesPerLoopStateHandlersFirst) {
    Train t;
    std::vector<std::string> log;
    t.state().onComplete.add([&](TrackEntry e) { log.push_back("state " + e.animationName()); });
    t.state().getCurrent(0).onComplete([&](TrackEntry) { log.push_back("entry"); });
    // Twelve frames are 3 s, three loops of the 1 s clip. For each completion the handler on the
    // state runs before the one on the entry.
    t.f.run(12);
    EXPECT_EQ(
        log, (std::vector<std::string>{"state idle", "entry", "state idle", "entry", "state idle", "entry"}));
}

TEST(Skeleton, QueuedEntriesStartOnCompletionOrAfterTheirDelay) {
    struct Case {
        float delay;
        int frames;
        const char* current;
    };
    // With a delay of 0, or a negative one, the queued clip waits for the current loop to end at 1
    // s, which is frame 4. A positive delay cuts in earlier: 0.5 s is frame 2.
    const Case cases[] = {
        {0, 3, "idle"}, {0, 4, "idle2"}, {-1, 4, "idle2"}, {0.5f, 1, "idle"}, {0.5f, 2, "idle2"}};
    for (const Case& c : cases) {
        Train t;
        TrackEntry next = t.state().addAnimation(0, "idle2", false, c.delay);
        t.f.run(c.frames);
        EXPECT_EQ(t.state().getCurrent(0).animationName(), c.current) << c.delay << " " << c.frames;
        if (std::string(c.current) == "idle2") {
            // The handle returned when queuing must be the same entry once it is playing, so that
            // callers can keep it.
            EXPECT_TRUE(t.state().getCurrent(0) == next);
        }
    }
    Train t;  // behind a finished entry that does not loop: at once
    t.state().setAnimation(0, "idle2", false);
    // 0.75 s is past the end of the 0.5 s clip, so no completion is left to wait for.
    t.f.run(3);
    t.state().addAnimation(0, "idle", true, 0);
    t.f.run(1);
    EXPECT_EQ(t.state().getCurrent(0).animationName(), "idle");
}

TEST(Skeleton, HandlersAlternateAnimationsWithoutBreakingTheDispatch) {
    Train t;
    std::vector<std::string> played;
    t.state().onComplete.add([&](TrackEntry e) {
        played.push_back(e.animationName());
        // This replaces the very entry whose completion is being raised, so the dispatch has to
        // survive a change of the track under it.
        t.state().setAnimation(0, e.animationName() == "idle" ? "idle2" : "idle", true);
        t.state().addAnimation(0, "idle", true, 0);  // replaced by the next completion
    });
    // Each idle takes four frames and each idle2 two. The fourth completion has already put idle
    // back on the track, which the last check sees.
    t.f.run(4 + 2 + 4 + 2);
    EXPECT_EQ(played, (std::vector<std::string>{"idle", "idle2", "idle", "idle2"}));
    EXPECT_EQ(t.state().getCurrent(0).animationName(), "idle");
}

TEST(Skeleton, TimesAndScales) {
    struct Case {
        float skeletonScale, entryScale;
        bool loop;
        int frames;
        float trackTime, animationTime;
    };
    // The two scales multiply: 2 * 0.5 over 1 s gives a track time of 1. A looping clip wraps
    // there to animation time 0, while one that does not loop holds its end: track time 1.5,
    // animation time 1.
    const Case cases[] = {
        {1, 1, true, 5, 1.25f, 0.25f}, {2, 1, true, 2, 1, 0}, {2, 0.5f, true, 4, 1, 0},
        {1, 1, false, 6, 1.5f, 1},     {0, 1, true, 4, 0, 0},
    };
    for (const Case& c : cases) {
        Train t;
        t.skel->timeScale = c.skeletonScale;
        TrackEntry e = t.state().setAnimation(0, "idle", c.loop);
        e.setTimeScale(c.entryScale);
        t.f.run(c.frames);
        EXPECT_NEAR(e.trackTime(), c.trackTime, 1e-5) << c.skeletonScale << " " << c.entryScale;
        EXPECT_NEAR(e.animationTime(), c.animationTime, 1e-5) << c.skeletonScale << " " << c.entryScale;
    }
    Train t;  // a mirrored start: the new entry begins where the old one would have ended
    TrackEntry old = t.state().getCurrent(0);
    old.setTrackTime(0.3f);
    TrackEntry mirrored = t.state().setAnimation(0, "idle", true);
    // The old handle stays readable after being replaced. It stood at 0.3 of 1 s, so the mirrored
    // entry starts at 0.7.
    mirrored.setTrackTime(old.animationDuration() - old.animationTime());
    EXPECT_NEAR(mirrored.animationTime(), 0.7f, 1e-6);
}

TEST(Skeleton, PosesOverrideByTrackStepVisibilityAndTintParts) {
    Train t;
    t.state().setAnimation(1, "yan", true);
    // At 0.5 s idle has x at 1. The clip on track 1 keys only y, so x must pass through from the
    // lower track.
    t.f.run(2);
    EXPECT_NEAR(t.eyePos().x, 1, 1e-5);  // track 0
    EXPECT_NEAR(t.eyePos().y, 3, 1e-5);  // track 1
    t.state().setAnimation(1, "idle2", true);
    t.f.run(1);
    EXPECT_NEAR(t.eyePos().x, 5, 1e-5);  // the higher track wins

    // The sprite's own colour is the base that the tint multiplies, so red has to survive the
    // alpha changes below.
    t.eyeSprite->color = Color{1, 0, 0, 1};
    t.state().clearTrack(1);
    t.state().setAnimation(0, "blink", true);
    t.skel->skeleton.color = Color{1, 1, 1, 0.5f};
    t.f.run(1);
    EXPECT_TRUE(t.eye->isActiveSelf());
    EXPECT_TRUE(approxEqual(t.eyeSprite->color, Color{1, 0, 0, 0.5f}));
    t.f.run(2);
    // The clip is at 0.75 s. Tinting goes on while the eye is hidden, so alpha is 0.5 keyed times
    // 0.5 from the skeleton.
    EXPECT_FALSE(t.eye->isActiveSelf());
    EXPECT_TRUE(approxEqual(t.eyeSprite->color, Color{1, 0, 0, 0.25f}));  // keyed alpha times the skeleton's
    // A duration of 0 takes effect in the next frame, before the parts are tinted, so the full
    // alpha shows in that same frame.
    Tween::skeletonColor(t.skel, Color{1, 1, 1, 1}, 0);
    t.f.run(1);  // the loop starts again
    EXPECT_TRUE(t.eye->isActiveSelf());
    EXPECT_TRUE(approxEqual(t.eyeSprite->color, Color{1, 0, 0, 1}));
}

TEST(Skeleton, BadNamesMissingTargetsAndMissingData) {
    Train t;
    TrackEntry before = t.state().getCurrent(0);
    // An unknown name gives an empty handle and one warning and leaves the current entry playing;
    // a negative track is refused as well.
    EXPECT_TRUE(t.state().setAnimation(0, "nope", true).empty());
    EXPECT_EQ(t.f.warnings("Train: no animation nope"), 1);
    EXPECT_TRUE(t.state().getCurrent(0) == before);
    EXPECT_TRUE(t.state().setAnimation(-1, "idle", true).empty());
    EXPECT_FALSE(t.skel->findAnimation("nope").has_value());
    EXPECT_EQ(t.skel->findAnimation("idle2")->duration, 0.5f);

    t.state().setAnimation(0, "ghost", true);
    // The missing child is met in three frames but reported once.
    t.f.run(3);
    EXPECT_EQ(t.f.warnings("no child 'nobody'"), 1);

    // Without data there is no state, so callers must check for null, and a frame must still run.
    SkeletonAnimation* empty = createObject("Car")->add<SkeletonAnimation>();
    EXPECT_EQ(empty->state(), nullptr);
    t.f.run(1);
}

TEST(Skeleton, DestroyedPartsAndSkeletonsAreLeftAlone) {
    Train t;
    t.f.run(1);
    destroyNow(t.eye);
    t.f.run(2);
    // The first completion comes one frame later, at 1 s, and destroys the skeleton from inside
    // its own event. The remaining frames then run without it; reaching the end is the check.
    t.state().onComplete.add([&](TrackEntry) { destroyNow(t.root); });
    t.f.run(4);
    SUCCEED();
}

}  // namespace
