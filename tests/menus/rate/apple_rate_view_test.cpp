/*
 * Tests the animated character that asks for a rating: its moods, animation loop, tap, counters,
 * placement and kid-lock gate. The fixture boots a channel, places the title's corner and runs two
 * frames to start the view; tests that need it unstarted call make() instead. Time is stepped with
 * run(), and results are read from animation names, stored counters, the time scale and a fake
 * review service. The fake has to be installed before the tap whose requests are counted.
 */
#include <set>
#include <string>

#include "menus/rate/AppleRateView.h"
#include "platform/base/random.h"
#include "platform/data/settings.h"
#include "platform/device/review_service.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/time/clock.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/root.h"
#include "platform/ui/screen_anchor.h"
#include "platform/ui/sprite.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

using game::AppleRateView;
using game::ExportType;

class RateCharacter : public MenusTest {
   protected:
    void bootChannel(ExportType channel, bool kidLock = false, int width = 1280, int height = 720) {
        bootWith(
            [&](game::App& app) {
                app._ExportType = channel;
                app._UseKidLock = kidLock;
            },
            width, height);
        // Reuses the world's recognizer or creates one, so gestures is set for the tests that
        // check whether it is enabled.
        gestures = engine::World::current().findFirst<engine::GestureRecognizer>();
        if (!gestures) gestures = engine::createObject("Gestures")->add<engine::GestureRecognizer>();
        // The fixed seed makes random draws repeat from run to run.
        engine::Random::seed(7);
    }
    // The title's corner: a TopRight anchor holding the view and its character; not started yet.
    AppleRateView* make() {
        corner = engine::Ref<engine::SceneObject>(place("Title/AppleRateView"));
        return child(corner.get(), "AppleRateView")->get<AppleRateView>();
    }
    AppleRateView* start() {
        AppleRateView* v = make();
        run(kDt * 2);
        return v;
    }
    // An unset skeleton or a missing state gives an empty string, so a comparison fails instead of
    // crashing the test.
    static std::string playing(AppleRateView* v) {
        engine::AnimationState* state = v->_SkeAni ? v->_SkeAni->state() : nullptr;
        return state ? state->getCurrent(0).animationName() : "";
    }
    // One camera without touch is enough for false; with no cameras at all the result is true.
    static bool uiInputOn() {
        for (engine::ui::EventCamera* c : engine::ui::EventCamera::list())
            if (!c->useTouch) return false;
        return true;
    }
    engine::SceneObject* character(AppleRateView* v) { return &v->_SkeAni->object(); }
    engine::Ref<engine::SceneObject> corner;
    engine::GestureRecognizer* gestures = nullptr;
};

TEST_F(RateCharacter, SixDistinctMoodsComeBeforeANewCycle) {
    bootChannel(ExportType::GoogleFree);
    AppleRateView* v = make();
    // The cycle is counted from an empty bag. If one mood had been drawn before, five would be
    // left, and the sixth draw here would open a new cycle and could repeat one.
    v->aniBag.clear();
    for (int round = 0; round < 2; ++round) {
        std::set<int> seen;
        for (int i = 0; i < 6; ++i) seen.insert(v->DrawAniType());
        EXPECT_EQ(seen.size(), 6u) << round;
        EXPECT_TRUE(v->aniBag.empty());
    }
}

TEST_F(RateCharacter, SettingTheSameMoodKeepsThePrefixAndANewOneChangesIt) {
    bootChannel(ExportType::GoogleFree);
    AppleRateView* v = make();
    // A marker text shows whether SetAniType rewrote the prefix. The first call relies on playful
    // being the mood of a view that has not started.
    v->aniPrefix = "kept";
    v->SetAniType(int(game::AniType::playful));
    EXPECT_EQ(v->aniPrefix, "kept");
    v->SetAniType(int(game::AniType::Kiss));
    EXPECT_EQ(v->aniPrefix, "kiss_");
    EXPECT_EQ(v->aniType, game::AniType::Kiss);
}

TEST_F(RateCharacter, StartsPausedThenLoopsStartIdleEndWithANewMood) {
    bootChannel(ExportType::GooglePaid);
    AppleRateView* v = start();
    EXPECT_TRUE(corner->isActiveSelf());
    EXPECT_EQ(loggedExactly("1 1"), 1);
    const std::string first = v->aniPrefix;
    EXPECT_EQ(playing(v), first + "start");
    run(1.05);  // start lasts 1.0 s
    EXPECT_EQ(playing(v), first + "idle");
    EXPECT_GE(v->idleTime, 5.f);
    EXPECT_LE(v->idleTime, 10.f);
    // About 0.05 s of the idle has already passed, so a full idleTime lands just inside the end
    // animation, and the following 0.8 s lands just inside the next start.
    run(v->idleTime);
    EXPECT_EQ(playing(v), first + "end");
    run(0.8);  // end lasts 0.8 s
    EXPECT_NE(v->aniPrefix, first);
    EXPECT_EQ(playing(v), v->aniPrefix + "start");
}

// The half second is checked from both sides: at 0.4 s the count is still 1, and by 0.6 s it is 2
// and the input blocked by the tap is back.
TEST_F(RateCharacter, ATapPlaysTheClickBlocksInputAndRatesHalfASecondLater) {
    bootChannel(ExportType::GoogleFree);
    engine::review::FakeReview& fake = engine::review::useFakeReview();
    AppleRateView* v = start();
    run(0.2);
    tap(character(v));
    EXPECT_EQ(playing(v), v->aniPrefix + "click");
    EXPECT_TRUE(v->isClicked);
    EXPECT_FALSE(uiInputOn());
    run(0.4);
    EXPECT_EQ(AppleRateView::GetGoogleNum(), 1);
    run(0.2);
    EXPECT_TRUE(uiInputOn());
    EXPECT_EQ(AppleRateView::GetGoogleNum(), 2);
    // The 0.7 s that follow outlast the half-second delay, so a second rating would have shown up
    // as a count of 3.
    v->OnCharacterClick(nullptr);  // a second tap does nothing
    run(0.7);
    EXPECT_EQ(AppleRateView::GetGoogleNum(), 2);
    run(0.3);
    int requests = 0;
    for (const std::string& call : fake.calls) requests += call == "request" ? 1 : 0;
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(playing(v), v->aniPrefix + "click");  // the loop stopped
}

// The time scale drops to 0 right after the tap, so a delay on scaled time would never end and the
// count would stay 1.
TEST_F(RateCharacter, TheRatingRunsOnRealTime) {
    bootChannel(ExportType::ApplePay);
    AppleRateView* v = start();
    run(0.2);
    tap(character(v));
    engine::Time::setTimeScale(0);
    run(0.6);
    EXPECT_EQ(AppleRateView::GetAppleNum(), 2);
}

// The counter reads 1 before any tap and each tap adds one. The character shows at 1, 2 and 3, and
// the third tap makes it 4, which hides it at the next start. Each round waits 0.7 s so that the
// count is stored before the corner is destroyed.
TEST_F(RateCharacter, TheAppleBuildHidesItAtTheStartAfterTheThirdTap) {
    bootChannel(ExportType::ApplePay);
    for (int tapCount = 0; tapCount < 3; ++tapCount) {
        AppleRateView* v = start();
        ASSERT_TRUE(corner->isActiveSelf()) << tapCount;
        run(0.2);
        tap(character(v));
        run(0.7);
        engine::destroy(corner.get());
        run(kDt);
    }
    EXPECT_EQ(AppleRateView::GetAppleNum(), 4);
    start();
    EXPECT_FALSE(corner->isActiveSelf());
}

struct ShowCase {
    const char* name;
    ExportType channel;
    const char* key;
    int stored;
    bool shown;
};

class RateCharacterShows : public RateCharacter, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(RateCharacterShows, ByChannelAndCount) {
    const ShowCase& c = GetParam();
    bootChannel(c.channel);
    // Written before start() because the view decides at its start whether to show.
    if (c.key) engine::Settings::setInt(c.key, c.stored);
    start();
    EXPECT_EQ(corner->isActiveSelf(), c.shown);
}

// A count of 3 still shows and 4 hides, a negative count shows, and a Google build ignores the
// Apple count. The Amazon and HuaWei rows stay hidden with no counter stored.
INSTANTIATE_TEST_SUITE_P(
    Channels, RateCharacterShows,
    ::testing::Values(ShowCase{"GoogleFreeFirst", ExportType::GoogleFree, nullptr, 0, true},
                      ShowCase{"GooglePaidAtTheLimit", ExportType::GooglePaid, "GoogleNum", 3, true},
                      ShowCase{"GoogleFreeAboveTheLimit", ExportType::GoogleFree, "GoogleNum", 4, false},
                      ShowCase{"GoogleFreeNegative", ExportType::GoogleFree, "GoogleNum", -5, true},
                      ShowCase{"GoogleIgnoresTheAppleCount", ExportType::GoogleFree, "AppleNum", 9, true},
                      ShowCase{"ApplePayAboveTheLimit", ExportType::ApplePay, "AppleNum", 4, false},
                      ShowCase{"AmazonFree", ExportType::AmazonFree, nullptr, 0, false},
                      ShowCase{"HuaWeiPaid", ExportType::HuaWeiPaid, nullptr, 0, false}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

// Text under the number's key must fall back to 1, the same value an untouched counter gives.
TEST_F(RateCharacter, ADamagedCounterReadsAsOne) {
    bootChannel(ExportType::GoogleFree);
    engine::Settings::setString(AppleRateView::kGoogleKey, "lots");
    EXPECT_EQ(AppleRateView::GetGoogleNum(), 1);
}

struct PlaceCase {
    const char* name;
    std::optional<engine::ui::ScreenSide> side;  // none: no anchor at all
    bool extreme;
    bool skeletonSet;
    engine::Vec3 characterAt;  // as placed, or the template's own when nothing moves it
    engine::Vec3 ownAt;
    bool error;
};

class RateCharacterPlaces : public RateCharacter, public ::testing::WithParamInterface<PlaceCase> {};

// The extreme screen has a ratio of 2.4, against about 1.78 for 1280 by 720. PlaceByAnchor runs
// directly on a view that has not started, and the starting positions (1, 2) and (3, 4) tell a
// coordinate left alone from one set to 0.
TEST_P(RateCharacterPlaces, ByTheParentsAnchor) {
    const PlaceCase& c = GetParam();
    bootChannel(ExportType::GoogleFree, false, c.extreme ? 2400 : 1280, c.extreme ? 1000 : 720);
    AppleRateView* v = make();
    // Fetched before _SkeAni may be cleared below, because character() goes through that
    // reference.
    engine::SceneObject* figure = character(v);
    figure->transform().setLocalPosition({1, 2, 0});
    v->object().transform().setLocalPosition({3, 4, 0});
    if (c.side)
        corner->get<engine::ui::ScreenAnchor>()->side = *c.side;
    else
        engine::destroyNow(corner->get<engine::ui::ScreenAnchor>());
    if (!c.skeletonSet) v->_SkeAni = {};
    v->PlaceByAnchor();
    const engine::Vec3 fig = figure->transform().localPosition();
    const engine::Vec3 own = v->object().transform().localPosition();
    EXPECT_NEAR(fig.x, c.characterAt.x, 1e-3);
    EXPECT_NEAR(fig.y, c.characterAt.y, 1e-3);
    EXPECT_NEAR(own.x, c.ownAt.x, 1e-3);
    EXPECT_NEAR(own.y, c.ownAt.y, 1e-3);
    EXPECT_EQ(logged(engine::log::Kind::Error, "暂时不支持其他适配位置，仅支持top,topRight"),
              c.error ? 1 : 0);
}

using Side = engine::ui::ScreenSide;
// The character moves for BottomLeft, TopRight and Top. The view itself moves only on the extreme
// screen, and only for BottomLeft and TopRight: from (3, 4) to (30, 0) or (-50, 0). Without a
// skeleton neither moves and nothing is logged. An unsupported side or a missing anchor also moves
// neither, but logs one error.
INSTANTIATE_TEST_SUITE_P(
    Sides, RateCharacterPlaces,
    ::testing::Values(
        PlaceCase{"BottomLeft", Side::BottomLeft, false, true, {200, 200, 0}, {3, 4, 0}, false},
        PlaceCase{"BottomLeftExtreme", Side::BottomLeft, true, true, {200, 200, 0}, {30, 0, 0}, false},
        PlaceCase{"TopRight", Side::TopRight, false, true, {-170, -146.7f, 0}, {3, 4, 0}, false},
        PlaceCase{"TopRightExtreme", Side::TopRight, true, true, {-170, -146.7f, 0}, {-50, 0, 0}, false},
        PlaceCase{"Top", Side::Top, true, true, {0, -146.7f, 0}, {3, 4, 0}, false},
        PlaceCase{"TopRightWithoutSkeleton", Side::TopRight, true, false, {1, 2, 0}, {3, 4, 0}, false},
        PlaceCase{"BottomLeftWithoutSkeleton", Side::BottomLeft, true, false, {1, 2, 0}, {3, 4, 0}, false},
        PlaceCase{"Left", Side::Left, false, true, {1, 2, 0}, {3, 4, 0}, true},
        PlaceCase{"NoAnchor", std::nullopt, false, true, {1, 2, 0}, {3, 4, 0}, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// Both counters start at 1, so a 2 marks the one raised by a passed gate. The Apple rows expect no
// request to the fake service even when passed.
struct LockCase {
    const char* name;
    ExportType channel;
    bool pass;
    int googleNum;
    int appleNum;
    int reviews;
};

class RateCharacterLocked : public RateCharacter, public ::testing::WithParamInterface<LockCase> {};

// The gate appears only after the tap's half second, hence the 0.6 s. While it stands, time is
// stopped and gestures are off; passing and closing must both undo this, but only passing counts
// as a rating.
TEST_P(RateCharacterLocked, PausesBehindTheSecondGateUntilPassOrClose) {
    const LockCase& c = GetParam();
    bootChannel(c.channel, true);
    engine::review::FakeReview& fake = engine::review::useFakeReview();
    AppleRateView* v = start();
    run(0.2);
    tap(character(v));
    run(0.6);
    ASSERT_EQ(gates().size(), 1u);
    engine::ui::Sprite* face = gates()[0]->_Anses[0]->get<engine::ui::Sprite>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->spriteName, "answer2");  // the second template
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(gestures->enabled());
    if (c.pass) {
        passGate();
    } else {
        gates()[0]->CloseAndNotify();
        run(kDt);
    }
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(gestures->enabled());
    EXPECT_EQ(AppleRateView::GetGoogleNum(), c.googleNum);
    EXPECT_EQ(AppleRateView::GetAppleNum(), c.appleNum);
    run(0.3);
    int requests = 0;
    for (const std::string& call : fake.calls) requests += call == "request" ? 1 : 0;
    EXPECT_EQ(requests, c.reviews);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RateCharacterLocked,
                         ::testing::Values(LockCase{"GooglePassed", ExportType::GoogleFree, true, 2, 1, 1},
                                           LockCase{"GoogleClosed", ExportType::GooglePaid, false, 1, 1, 0},
                                           LockCase{"ApplePassed", ExportType::ApplePay, true, 1, 2, 0},
                                           LockCase{"AppleClosed", ExportType::ApplePay, false, 1, 1, 0}),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return info.param.name; });

// With the kid lock on but no gate on screen, nothing could end a pause, so time and gestures must
// be running as soon as RateAction returns. It is called directly, without the tap and its delay.
TEST_F(RateCharacter, WithoutAGateTheGameRunsOnAtOnceAndNothingIsCounted) {
    bootChannel(ExportType::GoogleFree, true);
    AppleRateView* v = start();
    uiRoot()->setName("Renamed Root");  // the gate needs a root named "UI Root"
    v->RateAction();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(gestures->enabled());
    EXPECT_EQ(logged(engine::log::Kind::Warning, "AppleRateView: no gate, rating skipped"), 1);
    EXPECT_EQ(AppleRateView::GetGoogleNum(), 1);
    EXPECT_TRUE(gates().empty());
}

}  // namespace
}  // namespace menustest
