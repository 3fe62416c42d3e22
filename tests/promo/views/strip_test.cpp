/*
 * Places the icon strip in a running game whose configuration and pictures come from the fixture's
 * server, then checks whether it slid in, which apps it took and how many requests it made.
 * Replies that matter are set before the launch, because the strip fetches its configuration once
 * and a later reply would come too late. The tests share one path: launch, makeStrip, settle, then
 * a look at the tween and the icons through the strip reference.
 */
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/position_tween.h"
#include "platform/physics/box_collider.h"
#include "platform/time/clock.h"
#include "platform/ui/widget.h"
#include "promo/AiAdIcon.h"
#include "promo/AiAdPanel.h"
#include "tests/promo/views/promo_views_fixture.h"

namespace promotest {
namespace {

using game::AiAdPanel;

class Strip : public PromoTest {
   protected:
    // Leaves strip null when the object cannot be placed: shown() then answers false, but
    // shownIds() needs a live strip.
    AiAdPanel* makeStrip() {
        engine::SceneObject* o = place("Ad/AiAdPanel");
        strip = o ? o->get<AiAdPanel>() : nullptr;
        return strip.get();
    }
    // Reads the slide instead of visibility: direction 1 with a factor above 0 means it has begun
    // to move in. A slide still at factor 0, or a missing tween, counts as hidden.
    bool shown() {
        AiAdPanel* p = strip.get();
        engine::PositionTween* t = p ? p->_TweenPosition.get() : nullptr;
        // A finished slide switches its tween off and keeps its factor.
        return t && t->direction == 1 && t->factor > 0;
    }
    // Runs until the strip's one fetch is over (shown or not), then a little longer.
    void settle() {
        // The log line with the full address marks the fetch. The count must be exactly 1, so a
        // strip that never fetches runs into the time limit.
        ASSERT_TRUE(until(
            [&] { return loggedExactly("AIAD :" + server.origin() + "/adtop/AdTopConfig.json") == 1; }));
        run(0.5);
    }
    // Keeps the order of _Icons and skips icons without a message, so a strip that was never
    // filled gives an empty list.
    std::vector<int32_t> shownIds() {
        std::vector<int32_t> ids;
        for (const auto& icon : strip->_Icons)
            if (icon->message) ids.push_back(icon->message->AppID);
        return ids;
    }
    engine::Ref<AiAdPanel> strip;
};

struct TopCase {
    const char* name;
    const char* fixture;  // "AdTopConfig.json" or "AdTopConfigOwnLists.json"
    // Pairs of old and new text, applied in order, each to the result of the one before.
    std::vector<std::pair<std::string, std::string>> edits;
    game::ExportType channel;
    std::vector<int32_t> shown;  // empty: hidden
};

class StripConfigs : public Strip, public ::testing::WithParamInterface<TopCase> {};

TEST_P(StripConfigs, ShowsOnlyWhenExactlyThreeAppsResult) {
    const TopCase& c = GetParam();
    std::string body = fixture(c.fixture);
    for (const auto& [from, to] : c.edits) body = replaced(body, from, to);
    server.set("/adtop/AdTopConfig.json", {200, body});
    // A channel above 6 has no promotion host: the strip takes its address first, then the channel changes.
    const bool noHost = c.channel > game::ExportType::ApplePay;
    launch({.channel = noHost ? game::ExportType::GoogleFree : c.channel});
    makeStrip();
    if (noHost) {
        // Changing the channel before the address is stored would leave the strip without a host,
        // and the single request expected below would not come.
        ASSERT_TRUE(until([&] { return !state().AiAdUrl.empty(); }));
        game::App::Instance()->_ExportType = c.channel;
    }
    settle();
    // One list states both expectations: empty means no slide and no icon with a message,
    // otherwise the ids must match in order.
    EXPECT_EQ(shown(), !c.shown.empty());
    EXPECT_EQ(shownIds(), c.shown);
    EXPECT_EQ(server.count("/adtop/AdTopConfig.json"), 1);
}

// Serves as the text to look for in the fixture, so its line breaks and indentation have to match
// the file.
const std::string kFixedList = R"("_GeneralFixedAdList": [
    1001,
    3,
    4,
    5
  ])";

// The unedited list 1001, 3, 4, 5 shows 3, 4, 5, so the own app drops out. FourUnitsForFour raises
// list and MaxNum together to show that meeting MaxNum is not enough: the strip wants three.
// AnIdOfTwoUnits renames app 6 to 4, which gives id 4 two entries and one result too many.
INSTANTIATE_TEST_SUITE_P(
    Configs, StripConfigs,
    ::testing::Values(
        TopCase{
            "GeneralFixedSkipsTheOwnApp", "AdTopConfig.json", {}, game::ExportType::GoogleFree, {3, 4, 5}},
        TopCase{"FourUnitsForFour",
                "AdTopConfig.json",
                {{kFixedList, R"("_GeneralFixedAdList": [3, 4, 5, 6])"}, {"\"MaxNum\": 3", "\"MaxNum\": 4"}},
                game::ExportType::GoogleFree,
                {}},
        TopCase{"AnIdOfTwoUnits",
                "AdTopConfig.json",
                {{"\"AppID\": 6,", "\"AppID\": 4,"}},
                game::ExportType::GoogleFree,
                {}},
        TopCase{"HugeCount",
                "AdTopConfig.json",
                {{"\"MaxNum\": 3", "\"MaxNum\": 2000000000"}},
                game::ExportType::GoogleFree,
                {}},
        TopCase{"NegativeCount",
                "AdTopConfig.json",
                {{"\"MaxNum\": 3", "\"MaxNum\": -1"}},
                game::ExportType::GoogleFree,
                {}},
        TopCase{"OwnFixedList", "AdTopConfigOwnLists.json", {}, game::ExportType::GooglePaid, {3, 4, 5}},
        TopCase{"OwnListsInAChannelAboveSix",
                "AdTopConfigOwnLists.json",
                {},
                static_cast<game::ExportType>(7),
                {}},
        TopCase{"OwnListsWithoutTheFamilysList",
                "AdTopConfigOwnLists.json",
                {},
                game::ExportType::AmazonFree,
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadReply {
    const char* name;
    int status;
    const char* body;
};

class StripBadReplies : public Strip, public ::testing::WithParamInterface<BadReply> {};

// The 8 seconds after settling leave room for a retry, which would raise the count to 2. Among the
// bodies, "[3]" is valid JSON but not an object, while the malformed one breaks off after a key.
TEST_P(StripBadReplies, StaysHiddenAfterExactlyOneRequest) {
    const BadReply& c = GetParam();
    server.set("/adtop/AdTopConfig.json", {c.status, c.body});
    launch();
    makeStrip();
    settle();
    run(8);
    EXPECT_FALSE(shown());
    EXPECT_EQ(server.count("/adtop/AdTopConfig.json"), 1);
    EXPECT_EQ(pictureRequests("/adtop/Texture/"), 0);
}

INSTANTIATE_TEST_SUITE_P(Replies, StripBadReplies,
                         ::testing::Values(BadReply{"NotFound", 404, ""}, BadReply{"ServerError", 500, "{}"},
                                           BadReply{"Malformed", 200, "{\"MaxNum\": "},
                                           BadReply{"Array", 200, "[3]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Strip, IconsLoadAt82AndOnlyLoadedOnesWiggleInTurn) {
    // The default configuration shows 3, 4, 5, so top4.png belongs to icons[1], the middle one.
    server.set("/adtop/Texture/top4.png", {404, ""});
    launch();
    makeStrip();
    settle();
    ASSERT_TRUE(shown());
    std::vector<game::AiAdIcon*> icons;
    for (const auto& i : strip->_Icons) icons.push_back(i.get());
    // Waits for the fourth attempt of the failing icon, so that it is known to be still unloaded
    // when the wiggles are timed.
    ASSERT_TRUE(until([&] { return !icons[0]->_Loading && !icons[2]->_Loading && icons[1]->attempts == 4; }));
    EXPECT_EQ(icons[0]->texture->size(), (engine::Vec2{82, 82}));
    EXPECT_EQ(icons[0]->object().get<engine::BoxCollider>()->size(), (engine::Vec2{82, 82}));
    EXPECT_TRUE(icons[1]->_Loading);
    // The wiggle loop starts 1.5 s after the strip; icon i is shaken 0.6 s after icon i - 1.
    std::vector<double> shakenAt(3, -1);
    const double start = engine::Time::timeSinceStart();
    const double end = start + 5;
    ASSERT_TRUE(until(
        [&] {
            // The condition doubles as a sampler: each poll notes the first time an icon is in the
            // wiggle state, and -1 stays for one never seen there. It turns true only after the
            // full 5 seconds, so a late wiggle of icon 1 would be caught.
            for (size_t i = 0; i < 3; ++i)
                if (shakenAt[i] < 0 && icons[i]->animator->currentStateName() == "Rotetion")
                    shakenAt[i] = engine::Time::timeSinceStart();
            return engine::Time::timeSinceStart() >= end;
        },
        20));
    EXPECT_GT(shakenAt[0], 0);
    EXPECT_LT(shakenAt[1], 0);
    // The icon that failed keeps its turn: two steps of 0.6 s lie between icons 0 and 2, not one.
    EXPECT_NEAR(shakenAt[2] - shakenAt[0], 1.2, 0.05);
}

TEST_F(Strip, TheBackgroundTakesTheConfiguredColour) {
    launch();
    makeStrip();
    settle();
    const engine::Color c = strip->_BG->get<engine::ui::Widget>()->getColor();
    // The configured channels are 0 to 255 and the widget's are 0 to 1, hence the division and the
    // small tolerance.
    EXPECT_NEAR(c.r, 40 / 255.f, 1e-4);
    EXPECT_NEAR(c.g, 120 / 255.f, 1e-4);
    EXPECT_NEAR(c.b, 200 / 255.f, 1e-4);
    EXPECT_NEAR(c.a, 1, 1e-4);
}

TEST_F(Strip, StartedOfflineItNeverShowsEvenWhenTheNetworkReturns) {
    launch();
    // The network has to be off before the strip is created, since its start is what is being
    // tested.
    setReachable(false);
    makeStrip();
    run(1);
    setReachable(true);
    run(3);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(server.received().empty());
}

}  // namespace
}  // namespace promotest
