/*
 * Runs AdButton through its cycle of fetching the configuration, picking an app, loading its
 * picture and sliding in and out, against the fixture server. The tests let frames pass until a
 * condition holds, then compare the requests the server counted, the shared PromoState and the
 * log. Parameterised suites vary the reply or the counts in it, while the Pick tests call
 * PickPromotedApp directly on a parsed configuration. launch() comes before makeButton(), because
 * it boots the scene the button is placed in and clears the requests and log lines that are
 * counted afterwards.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/position_tween.h"
#include "platform/data/files.h"
#include "platform/time/clock.h"
#include "platform/ui/listener.h"
#include "platform/ui/texture.h"
#include "promo/AdButton.h"
#include "promo/AdView.h"
#include "promo/PromoPictures.h"
#include "tests/promo/views/promo_views_fixture.h"

namespace promotest {
namespace {

using game::AdButton;

class Button : public PromoTest {
   protected:
    // Stores the button in the member that slidIn() and slidOut() read, so both report false until
    // this has run. A template that cannot be placed gives null and a recorded failure, not a
    // crash.
    AdButton* makeButton() {
        engine::SceneObject* o = place("Ad/AdButton");
        AdButton* b = o ? o->get<AdButton>() : nullptr;
        EXPECT_NE(b, nullptr);
        button = b;
        return b;
    }
    // Direction alone does not prove that the button is showing, so the tween must also be enabled
    // and shownAt set. A missing button or tween counts as not in, which lets a test poll from the
    // first frame.
    bool slidIn() {
        AdButton* b = button.get();
        engine::PositionTween* t = b ? b->_Tween.get() : nullptr;
        return t && t->enabled() && t->direction == 1 && b->shownAt > 0;
    }
    bool slidOut() {
        AdButton* b = button.get();
        engine::PositionTween* t = b ? b->_Tween.get() : nullptr;
        return t && t->direction == -1;
    }
    // Game time passes with short real pauses, so replies arrive as they would.
    bool runGame(double seconds, double wall = 30) {
        // The end is fixed in game time, while wall is the separate limit handed to until().
        const double end = engine::Time::timeSinceStart() + seconds;
        return until([&] { return engine::Time::timeSinceStart() >= end; }, wall);
    }
    int configRequests() const { return server.count("/ad2/AdConfig.json"); }

    engine::Ref<AdButton> button;
};

TEST_F(Button, FetchesOnceSlidesInWithTheFirstOtherPosterAndOutAfterItsTime) {
    launch();
    makeButton();
    ASSERT_TRUE(until([&] { return slidIn(); }));
    const double inAt = engine::Time::timeSinceStart();
    EXPECT_EQ(configRequests(), 1);
    EXPECT_EQ(server.count("/ad2/Texture/title12_en.png"), 1);  // PosterList starts with the own app
    ASSERT_TRUE(state().Message);
    EXPECT_EQ(state().Message->ADItemMessages.size(), 7u);
    EXPECT_NE(button->_Button->get<engine::ui::Texture>()->mainTexture(), nullptr);

    ASSERT_TRUE(until([&] { return slidOut(); }, 10));
    EXPECT_NEAR(engine::Time::timeSinceStart() - inAt, 6.3, 0.05);
    ASSERT_TRUE(until([&] { return slidIn(); }, 10));
    EXPECT_EQ(configRequests(), 1);
    EXPECT_EQ(server.count("/ad2/Texture/title12_en.png"), 2);  // the picture once per cycle
    // The line says that the JSON is already held locally. Once is right for two passes, since the
    // first one had to fetch.
    EXPECT_EQ(loggedExactly("不在从服务器拉取，广告json已经缓存到本地。"), 1);
}

// One bad reply. The body is sent as written, except for the words cut and text-count, which the
// test swaps for damaged forms of the real configuration. The parameters are built before SetUp
// reads that text, so they cannot hold it themselves.
struct FailedFetch {
    const char* name;
    int status;
    std::string body;
};

class ButtonFailedFetch : public Button, public ::testing::WithParamInterface<FailedFetch> {};

TEST_P(ButtonFailedFetch, NeverSlidesInAndFetchesAgainEachCycle) {
    launch();
    const FailedFetch& c = GetParam();
    std::string body = c.body;
    if (body == "cut") body = adConfig.substr(0, adConfig.size() / 2);
    if (body == "text-count") body = replaced(adConfig, "\"PosterNum\": 4", "\"PosterNum\": \"4\"");
    server.set("/ad2/AdConfig.json", {c.status, body});
    makeButton();
    bool everIn = false;
    const double end = engine::Time::timeSinceStart() + 20;
    ASSERT_TRUE(until(
        [&] {
            // Remembered frame by frame, because a check at the end alone would miss a button that
            // came in and left again during the 20 s.
            everIn = everIn || slidIn();
            return engine::Time::timeSinceStart() >= end;
        },
        30));
    EXPECT_FALSE(everIn);
    EXPECT_FALSE(state().Message);
    EXPECT_TRUE(button->needFetch);
    // Two to four requests pass, so the result does not hang on where a cycle falls at either end
    // of the 20 s.
    EXPECT_NEAR(configRequests(), 3, 1);
    EXPECT_EQ(pictureRequests("/ad2/Texture/"), 0);
}

INSTANTIATE_TEST_SUITE_P(Replies, ButtonFailedFetch,
                         ::testing::Values(FailedFetch{"NotFound", 404, "{}"},
                                           FailedFetch{"ServerError", 500, "{}"},
                                           FailedFetch{"CutText", 200, "cut"},
                                           FailedFetch{"TopLevelArray", 200, "[]"},
                                           FailedFetch{"CountAsText", 200, "text-count"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Button, ASlowServerEndsThePassAtTheTimeOutAndKeepsThePreviousConfiguration) {
    launch();
    makeButton();
    ASSERT_TRUE(until([&] { return slidIn(); }));
    // A copy, so that the comparison below still has the old list if the shared message is
    // replaced.
    const game::AdMessage before = *state().Message;
    // The third value holds the reply back for 3 s, while the fixture sets the client's limits to
    // 1 s, so the request ends before the reply comes.
    server.set("/ad2/AdConfig.json", {200, "[]", 3.0});
    // The first pass has already fetched, so the flag is raised by hand to make Reload() ask the
    // server again.
    button->needFetch = true;
    button->Reload();
    ASSERT_TRUE(until([&] { return h().capture().contains("timed out"); }));
    ASSERT_TRUE(state().Message);
    EXPECT_EQ(state().Message->PosterList, before.PosterList);
    EXPECT_TRUE(button->needFetch);
}

struct HugeCount {
    const char* name;
    const char* from;
    const char* to;
    size_t posters;  // drawn posters
    size_t icons;    // drawn icons
};

class ButtonHugeCounts : public Button, public ::testing::WithParamInterface<HugeCount> {};

TEST_P(ButtonHugeCounts, CountsAreCutToTheListsInTheFrameOfThePick) {
    launch();
    const HugeCount& c = GetParam();
    // The counts matter in random mode, so that is switched on first. With PosterNum at 2000000000
    // the six flagged posters are all drawn and the icons stay at 4; with GoogleMaxNum at -5 no
    // icon is drawn and the posters stay at 4.
    std::string body = replaced(adConfig, "\"Type\": 0", "\"Type\": 1");
    body = replaced(body, c.from, c.to);
    server.set("/ad2/AdConfig.json", {200, body});
    makeButton();
    ASSERT_TRUE(until([&] { return loggedExactly("show") > 0; }));
    // Six flagged posters and icons besides the own app (id 13 twice).
    EXPECT_EQ(state().RandomPosterList.size(), c.posters);
    EXPECT_EQ(state().RandomList.size(), c.icons);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ButtonHugeCounts,
    ::testing::Values(HugeCount{"HugePosterNum", "\"PosterNum\": 4", "\"PosterNum\": 2000000000", 6, 4},
                      HugeCount{"HugeIconCount", "\"GoogleMaxNum\": 4", "\"GoogleMaxNum\": 2000000000", 4, 6},
                      HugeCount{"NegativeIconCount", "\"GoogleMaxNum\": 4", "\"GoogleMaxNum\": -5", 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The pick, on an injected configuration.
class Pick : public Button {
   protected:
    // Launches the app but places no button, so nothing else picks while a test runs. Each test
    // gets its own copy of the parsed configuration and may change it freely.
    void SetUp() override {
        Button::SetUp();
        launch();
        std::optional<game::AdMessage> parsed = game::ParseAdMessage(adConfig);
        ASSERT_TRUE(parsed);
        message = *parsed;
    }
    game::AdMessage message;
};

TEST_F(Pick, RandomModeBelowFourPostersPromotesNothingAndKeepsTheDraws) {
    message.Type = 1;
    message.PosterNum = 3;
    // The marker ids 99 and 98 would vanish if the pick cleared or refilled the lists before it
    // gave up.
    state().RandomPosterList = {99};
    state().RandomList = {98};
    EXPECT_EQ(AdButton::PickPromotedApp(message), 0);
    EXPECT_EQ(state().RandomPosterList, std::vector<int32_t>{99});
    EXPECT_EQ(state().RandomList, std::vector<int32_t>{98});
}

TEST_F(Pick, RandomModeDrawsFourOfFiveFlaggedPostersAndPromotesTheFirst) {
    message.Type = 1;
    message.PosterNum = 4;
    // The configuration lists id 13 twice. Without the second entry five different ids remain, 12
    // to 16, so a repeated id among the four drawn would be a real error.
    std::erase_if(message.ADItemMessages,
                  [](const game::AdItemMessage& i) { return i.IconEnglishName == "App 13 again"; });
    // The draw is random, so one round could pass by luck.
    for (int round = 0; round < 20; ++round) {
        const int32_t promoted = AdButton::PickPromotedApp(message);
        // Copied because the sort below would reorder the shared list. The promoted app is
        // compared with the first entry before sorting, while the draw order still stands.
        std::vector<int32_t> drawn = state().RandomPosterList;
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_EQ(promoted, drawn.front());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end());
        for (int32_t id : drawn) EXPECT_TRUE(id >= 12 && id <= 16) << id;
    }
}

TEST_F(Pick, FixedModeSkipsTheOwnApp) {
    struct Case {
        std::vector<int32_t> posters;
        // launch() sets the own app to 1001, and the configuration's Type of 0 is left as it is.
        // So {1001, 12} passes over the first entry and gives 12, while a list that is empty or
        // holds just 1001 gives 0, meaning no app.
        int32_t promoted;
    } cases[] = {{{1001, 12}, 12}, {{13, 12}, 13}, {{1001}, 0}, {{}, 0}, {{1001, 1001}, 0}};
    for (const Case& c : cases) {
        message.PosterList = c.posters;
        EXPECT_EQ(AdButton::PickPromotedApp(message), c.promoted) << ::testing::PrintToString(c.posters);
    }
}

TEST_F(Pick, AChannelAboveSixDrawsNoIconsAndKeepsTheCount) {
    game::App::Instance()->_ExportType = static_cast<game::ExportType>(7);
    message.Type = 1;
    // Both values are leftovers from an imagined earlier pick: the icon list must be emptied, the
    // count must stay at 42. The posters are still drawn, so the result is not 0.
    state()._MaxNum = 42;
    state().RandomList = {98};
    EXPECT_NE(AdButton::PickPromotedApp(message), 0);
    EXPECT_TRUE(state().RandomList.empty());
    EXPECT_EQ(state()._MaxNum, 42);
}

TEST_F(Button, TheOwnFilingNumberReplacesAnOtherStoredOneAndIsLogged) {
    for (const char* stored : {"TEST-ICP-0001", "OLD-ICP", ""}) {
        SCOPED_TRACE(stored);
        launch();
        game::App::Data()->SetProductIcp(stored);
        makeButton();
        ASSERT_TRUE(until([&] { return loggedExactly("show") > 0; }));
        EXPECT_EQ(game::App::Data()->GetProductIcp(), "TEST-ICP-0001");
        // launch() clears the log in each round, so the count of one belongs to this stored value
        // and is not a running total.
        EXPECT_EQ(loggedExactly("ICP备案号：TEST-ICP-0001"), 1);
    }
}

TEST_F(Button, ButtonPicturesFollowTheDisplayLanguage) {
    // Traditional Chinese shares the _en picture with English; of these three languages only
    // Chinese asks for the _cn one.
    struct Case {
        game::LanguageType language;
        const char* picture;
    } cases[] = {{game::LanguageType::Chinese, "/ad2/Texture/title12_cn.png"},
                 {game::LanguageType::ChineseTraditional, "/ad2/Texture/title12_en.png"},
                 {game::LanguageType::English, "/ad2/Texture/title12_en.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        launch();
        game::App::Language()->type = game::LanguageSource::Player;
        game::App::Language()->languageType = c.language;
        makeButton();
        ASSERT_TRUE(until([&] { return slidIn(); }));
        EXPECT_EQ(server.count(c.picture), 1);
        // The total for the folder shows that the picture of the other language was not fetched as
        // well.
        EXPECT_EQ(pictureRequests("/ad2/Texture/"), 1);
    }
}

TEST_F(Button, PictureAddressesPreferTheCacheAndRefuseUnsafeNames) {
    launch();
    const std::string base = server.origin() + "/ad2/";
    ASSERT_TRUE(engine::files::createDirectories(dir() + "/AD/Texture"));
    // Only icon12.png exists on disk, so it gets a file address while icon13.png falls back to the
    // server's. The names with a folder part get no address at all.
    ASSERT_TRUE(engine::files::writeReplace(dir() + "/AD/Texture/icon12.png", png));
    struct Case {
        const char* name;
        std::optional<std::string> address;
    } cases[] = {{"icon12.png", "file://" + dir() + "/AD/Texture/icon12.png"},
                 {"icon13.png", base + "Texture/icon13.png"},
                 {"../x.png", std::nullopt},
                 {"a/b.png", std::nullopt}};
    for (const Case& c : cases) {
        h().clearLogs();
        EXPECT_EQ(game::PictureAddress(game::kAdPictureFolder, base, c.name), c.address) << c.name;
        // The expected count follows the row: no warning when there is an address, exactly one
        // when the name is refused.
        EXPECT_EQ(
            logged(engine::log::Kind::Warning, std::string("promo: unsafe picture name skipped: ") + c.name),
            c.address ? 0 : 1);
    }
}

TEST_F(Button, WithTheServerGoneACachedPictureStillShows) {
    launch();
    makeButton();
    ASSERT_TRUE(until([&] { return slidIn(); }));
    // There is no launch() between the two buttons, so PromoState is not reset here and the second
    // button can use the configuration fetched for the first.
    engine::destroy(&button->object());
    run(kDt);
    ASSERT_TRUE(engine::files::createDirectories(dir() + "/AD/Texture"));
    ASSERT_TRUE(engine::files::writeReplace(dir() + "/AD/Texture/title12_en.png", png));
    // TearDown stops the server again, so stop() has to accept a second call.
    server.stop();
    makeButton();
    ASSERT_TRUE(until([&] { return slidIn(); }));
    EXPECT_TRUE(h().capture().contains("file://" + dir() + "/AD/Texture/title12_en.png"));
}

TEST_F(Button, WithoutNetworkNothingIsFetchedTheCheckRepeatsAndATapOnlySounds) {
    launch();
    runGame(7);  // past the first 6.3 s of the run
    setReachable(false);
    h().clearLogs();
    makeButton();
    runGame(4);
    EXPECT_TRUE(server.received().empty());
    EXPECT_NEAR(loggedExactly("show"), 3, 1);  // about every 1.3 s
    engine::ui::Listener* listener = engine::ui::Listener::get(button->_Button.get());
    ASSERT_EQ(listener->onClickEvent.size(), 1u);
    button->OnClick(button->_Button.get());
    // A tap takes its own handler off the listener, so a quick second tap does nothing. The
    // handler is still gone after 0.2 s and is back by 0.35 s.
    EXPECT_EQ(listener->onClickEvent.size(), 0u);
    EXPECT_NE(engine::findByName("MultAudio:button_press"), nullptr);
    run(0.2);
    EXPECT_EQ(listener->onClickEvent.size(), 0u);
    run(0.15);
    EXPECT_EQ(listener->onClickEvent.size(), 1u);
    EXPECT_EQ(engine::findFirst<game::AdView>(), nullptr);
}

TEST_F(Button, ATapWithoutAConfigurationOpensNoView) {
    launch();
    server.set("/ad2/AdConfig.json", {404, ""});
    makeButton();
    ASSERT_TRUE(until([&] { return configRequests() == 1; }));
    // The server counts the request when it arrives, so a little more time is needed for the 404
    // to reach the button before the tap.
    runGame(0.3);
    button->OnClick(button->_Button.get());
    run(kDt);
    EXPECT_EQ(engine::findFirst<game::AdView>(), nullptr);
}

TEST_F(Button, TwentyCyclesKeepAtMostTwoPicturesAlive) {
    launch();
    makeButton();
    // Weak pointers, because strong ones would keep the pictures alive and spoil the count at the
    // end.
    std::vector<std::weak_ptr<engine::Texture2D>> seen;
    int cycles = 0;
    ASSERT_TRUE(until(
        [&] {
            const auto& current = button->_Button->get<engine::ui::Texture>()->mainTexture();
            // A picture that differs from the last one seen counts as a new cycle. If the last one
            // is already freed, lock() gives null, which also differs from the current picture.
            if (current && (seen.empty() || seen.back().lock() != current)) {
                seen.push_back(current);
                ++cycles;
            }
            return cycles >= 20;
        },
        120));
    int alive = 0;
    for (const auto& w : seen) alive += w.expired() ? 0 : 1;
    // Two leaves room for the picture on show and one more that has not been released yet.
    EXPECT_LE(alive, 2);
}

}  // namespace
}  // namespace promotest
