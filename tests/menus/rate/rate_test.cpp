/*
 * Tests the rate button, the centre prompt and the in-app review under different sales channels.
 * The prompt's tests hang on one stored counter: on the channels that show it, each start adds
 * one, the prompt appears if the value was at least 3 beforehand, and an answer sets it to -7.
 * Tests either walk through the starts with startPrompt() or write the counter first to skip
 * ahead.
 */
#include <string>

#include "menus/rate/CenterRate.h"
#include "menus/rate/GoogleRateInApp.h"
#include "platform/data/settings.h"
#include "platform/device/review_service.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

using game::ExportType;

class RatePrompts : public MenusTest {
   protected:
    void bootChannel(ExportType channel, bool kidLock = false) {
        bootWith([&](game::App& app) {
            app._ExportType = channel;
            app._UseKidLock = kidLock;
        });
    }
    // Matches the whole name and leaves out objects already marked for destruction.
    static int live(const std::string& name) {
        int n = 0;
        for (engine::SceneObject* o : engine::World::current().listing())
            n += o && !o->destroyPending() && o->name() == name ? 1 : 0;
        return n;
    }
    // One start of the title's centre prompt; true when it shows.
    bool startPrompt() {
        if (prompt) engine::destroy(prompt.get());
        prompt = engine::Ref<engine::SceneObject>(place("Title/CenterRate"));
        run(kDt * 2);
        // The Ref is tested first because the prompt may have removed itself during the two
        // frames.
        return prompt && child(prompt.get(), "_All")->isActiveInTree();
    }
    engine::Ref<engine::SceneObject> prompt;
};

TEST_F(RatePrompts, TwoQuickTapsOnRateOpenOnePageWithTwoSoundsAndOneBounce) {
    bootChannel(ExportType::ApplePay);
    engine::SceneObject* button = child(place("Title/Rate"), "Rate/OK");
    run(0.1);
    const float rest = button->transform().localScale().x;
    tap(button);
    // Samples the scale in mid-bounce. The second tap then falls inside the 0.5 s in which a
    // repeat still sounds but opens no page.
    run(0.05);
    const float bounced = button->transform().localScale().x;
    tap(button);
    EXPECT_EQ(live("MultAudio:button_press"), 2);
    EXPECT_GT(bounced, rest);
    run(0.7);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], game::App::Instance()->_RateUrlApplePay);
    EXPECT_NEAR(button->transform().localScale().x, rest, 1e-3);
    tap(button);  // re-armed after 0.5 s
    EXPECT_EQ(opened().size(), 2u);
}

TEST_F(RatePrompts, TheRateCaptionFollowsTheLanguage) {
    bootChannel(ExportType::GoogleFree);
    setLanguage(game::LanguageType::ChineseTraditional);
    engine::SceneObject* rate = place("Title/Rate");
    run(kDt);
    EXPECT_FALSE(child(rate, "Rate/OK/CaptionCN")->isActiveSelf());
    EXPECT_TRUE(child(rate, "Rate/OK/CaptionEN")->isActiveSelf());
}

// Starts that find 0, 1 and 2 stay hidden, and the fourth finds 3 and shows. An unanswered prompt
// keeps counting, so the fifth shows too. The answer stores -7, ten hidden starts bring that up to
// 3, and the eleventh shows.
TEST_F(RatePrompts, TheCentrePromptShowsAtTheFourthStartAndAgainAtTheEleventhAfterAnAnswer) {
    bootChannel(ExportType::AmazonFree);
    for (int start = 1; start <= 3; ++start) EXPECT_FALSE(startPrompt()) << start;
    ASSERT_TRUE(startPrompt());
    EXPECT_TRUE(child(prompt.get(), "_All/BadgeAmazon")->isActiveSelf());
    EXPECT_FALSE(child(prompt.get(), "_All/BadgeGoogle")->isActiveSelf());
    EXPECT_FALSE(child(prompt.get(), "_All/BadgeHuaWei")->isActiveSelf());
    EXPECT_TRUE(startPrompt());  // unanswered: every start
    run(1.1);
    tap(child(prompt.get(), "_All/_OK"));
    EXPECT_FALSE(prompt);
    EXPECT_EQ(game::CenterRate::GetInterval(), -7);
    EXPECT_EQ(opened().size(), 1u);
    for (int start = 1; start <= 10; ++start) EXPECT_FALSE(startPrompt()) << start;
    EXPECT_TRUE(startPrompt());
}

TEST_F(RatePrompts, ItsButtonsAreDeadForTheFirstSecondAndLaterAnswersToo) {
    bootChannel(ExportType::HuaWeiPaid);
    // A stored 3 skips the three hidden starts. The first tap then comes at about 0.5 s and is
    // ignored, the second at about 1.1 s and is taken.
    engine::Settings::setInt(game::CenterRate::kIntervalKey, 3);
    ASSERT_TRUE(startPrompt());
    EXPECT_TRUE(child(prompt.get(), "_All/BadgeHuaWei")->isActiveSelf());
    run(0.5);
    tap(child(prompt.get(), "_All/_Late"));
    EXPECT_TRUE(prompt);
    run(0.6);
    tap(child(prompt.get(), "_All/_Late"));
    EXPECT_FALSE(prompt);
    EXPECT_EQ(game::CenterRate::GetInterval(), -7);
    EXPECT_TRUE(opened().empty());
}

TEST_F(RatePrompts, ClosingTheGateKeepsThePromptAndItsCounter) {
    bootChannel(ExportType::AmazonPaid, true);
    engine::Settings::setInt(game::CenterRate::kIntervalKey, 5);
    ASSERT_TRUE(startPrompt());
    run(1.1);
    tap(child(prompt.get(), "_All/_OK"));
    ASSERT_EQ(gates().size(), 1u);
    game::App::Prefab()->ShowNumLock(nullptr);  // stands in for a second tap through the gate's mask
    gates()[0]->CloseAndNotify();
    // The first gate was at the front, so back() is the other one whether or not the closed gate
    // has left the list yet.
    gates().back()->CloseAndNotify();
    run(kDt);
    EXPECT_TRUE(prompt);
    // 6 is the stored 5 plus this start; an answer would have left -7.
    EXPECT_EQ(game::CenterRate::GetInterval(), 6);
    EXPECT_TRUE(opened().empty());
}

// The two calls come without a frame between them, so the first has to block the second at once.
TEST_F(RatePrompts, WhileItsGateStandsOkOpensNoSecondGate) {
    bootChannel(ExportType::AmazonFree, true);
    engine::Settings::setInt(game::CenterRate::kIntervalKey, 3);
    ASSERT_TRUE(startPrompt());
    run(1.1);
    game::CenterRate* c = prompt->get<game::CenterRate>();
    c->OnOkClick(nullptr);
    c->OnOkClick(nullptr);
    EXPECT_EQ(gates().size(), 1u);
    passGate();
    EXPECT_FALSE(prompt);
    EXPECT_EQ(opened().size(), 1u);
}

struct NeverCase {
    const char* name;
    ExportType channel;
};

class CentrePromptNever : public RatePrompts, public ::testing::WithParamInterface<NeverCase> {};

// A stored 9 is past the threshold of 3, so the channel alone keeps the prompt away. The unchanged
// value shows that these channels do not even count the start.
TEST_P(CentrePromptNever, NeverShowsAndKeepsTheCounter) {
    bootChannel(GetParam().channel);
    engine::Settings::setInt(game::CenterRate::kIntervalKey, 9);
    EXPECT_FALSE(startPrompt());
    EXPECT_EQ(game::CenterRate::GetInterval(), 9);
}

INSTANTIATE_TEST_SUITE_P(Channels, CentrePromptNever,
                         ::testing::Values(NeverCase{"GoogleFree", ExportType::GoogleFree},
                                           NeverCase{"GooglePaid", ExportType::GooglePaid},
                                           NeverCase{"ApplePay", ExportType::ApplePay}),
                         [](const ::testing::TestParamInfo<NeverCase>& info) { return info.param.name; });

// The text reads as 0, so this start stores 1 and stays below the 3 that shows the prompt.
TEST_F(RatePrompts, ADamagedCounterCountsFromZero) {
    bootChannel(ExportType::AmazonFree);
    engine::Settings::setString(game::CenterRate::kIntervalKey, "many");
    EXPECT_FALSE(startPrompt());
    EXPECT_EQ(game::CenterRate::GetInterval(), 1);
}

struct InAppCase {
    const char* name;
    ExportType channel;
    int reviews;
};

class InAppReview : public RatePrompts, public ::testing::WithParamInterface<InAppCase> {};

// The eleven starts find counts 0 to 10, and 0, 5 and 10 are the multiples of five, hence three
// log lines. 7 stands for a start that logs its number without asking. Both channels log the same;
// only the review requests differ, 3 against 0.
TEST_P(InAppReview, AsksAtTheFirstAndEveryFifthStart) {
    bootChannel(GetParam().channel);
    engine::review::FakeReview& fake = engine::review::useFakeReview();
    for (int start = 0; start < 11; ++start) {
        engine::SceneObject* o = engine::createObject("GoogleRateInApp");
        o->add<game::GoogleRateInApp>();
        // The component needs these frames to start and count before its object is destroyed.
        run(kDt * 3);
        engine::destroy(o);
    }
    EXPECT_EQ(game::GoogleRateInApp::GetCount(), 11);
    EXPECT_EQ(loggedExactly("open google rate inApp"), 3);
    for (int n : {0, 5, 10, 7}) EXPECT_EQ(loggedExactly("GoogleRateInAppNum : " + std::to_string(n)), 1);
    run(0.2);
    int requests = 0;
    for (const std::string& call : fake.calls) requests += call == "request" ? 1 : 0;
    EXPECT_EQ(requests, GetParam().reviews);
}

INSTANTIATE_TEST_SUITE_P(Channels, InAppReview,
                         ::testing::Values(InAppCase{"GooglePaid", ExportType::GooglePaid, 3},
                                           InAppCase{"AmazonFree", ExportType::AmazonFree, 0}),
                         [](const ::testing::TestParamInfo<InAppCase>& info) { return info.param.name; });

}  // namespace
}  // namespace menustest
