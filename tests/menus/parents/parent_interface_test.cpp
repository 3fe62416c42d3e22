/*
 * Tests the parents' view, from the corner button that opens it to the pages, the filing number
 * and the button row that depend on channel, language and store country. The fixture boots the app
 * with a channel and the kid lock setting, makes sure a gesture recognizer exists, and opens the
 * view either by placing its template or by tapping the corner button. Language, country, stored
 * number and changes to the template are put in place before the view is. Tests then tap, advance
 * time and read opened addresses, gates, logs and the view's own fields.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/data/MgrData.h"
#include "core/ui/HideApp.h"
#include "menus/parents/ContactUs.h"
#include "menus/parents/ParentButton.h"
#include "menus/parents/ParentInterface.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/ui/widget.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

using game::ExportType;
using game::LanguageType;

class Area : public MenusTest {
   protected:
    // The filing tests override the store country. Clearing it here keeps one row's country from
    // deciding the next.
    void TearDown() override {
        engine::store::setCountryCode(std::nullopt);
        MenusTest::TearDown();
    }
    void bootArea(ExportType channel, bool kidLock, int width = 1280, int height = 720) {
        bootWith(
            [&](game::App& app) {
                app._ExportType = channel;
                app._UseKidLock = kidLock;
            },
            width, height);
        // Looked up after the boot, since the scene must exist first. When the scene has no
        // recognizer one is made, because the corner button switches it off and the closing view
        // switches it on again, and the tests read that state.
        gestures = engine::World::current().findFirst<engine::GestureRecognizer>();
        if (!gestures) gestures = engine::createObject("Gestures")->add<engine::GestureRecognizer>();
    }
    // The corner button as the title holds it, past its first second.
    engine::SceneObject* corner() {
        // The template's root holds a child of the same name, and that child is what is returned;
        // the part that takes taps is "Back" below it. The 1.1 s get past the first second, in
        // which the button ignores taps.
        engine::SceneObject* c = place("Title/ParentButton");
        run(1.1);
        return child(c, "ParentButton");
    }
    // Finds the view wherever it hangs in the world. An object already marked for destruction
    // counts as gone, so the result is null as soon as the view has been told to close. Unlike
    // gates(), this does not ask whether the object is active.
    static game::ParentInterface* area() {
        for (engine::SceneObject* o : engine::World::current().listing())
            if (o && !o->destroyPending())
                if (game::ParentInterface* v = o->get<game::ParentInterface>()) return v;
        return nullptr;
    }
    // Counts all views where area() stops at the first, so a second view opened by mistake shows
    // up.
    static int areas() {
        int n = 0;
        // && binds tighter than ?:, so the whole chain is the condition and each entry adds 1 or
        // 0. Empty entries of the listing are skipped by the first test.
        for (engine::SceneObject* o : engine::World::current().listing())
            n += o && !o->destroyPending() && o->get<game::ParentInterface>() ? 1 : 0;
        return n;
    }
    // Places the view without the corner button, so the tests of its entries do not depend on that
    // button, and gestures are not switched off first. The 0.6 s pass the first half second, in
    // which entries do not react.
    game::ParentInterface* openArea() {
        game::ParentInterface* v = place("ParentInterface")->get<game::ParentInterface>();
        run(0.6);
        return v;
    }
    // Owned by the world, not by the fixture, and valid only after bootArea().
    engine::GestureRecognizer* gestures = nullptr;
};

TEST_F(Area, TheCornerButtonIsBusyForOneSecondAndTwoQuickTapsOpenOneView) {
    bootArea(ExportType::GoogleFree, false);
    engine::SceneObject* c = place("Title/ParentButton");
    engine::SceneObject* button = child(c, "ParentButton");
    run(0.5);
    tap(child(button, "Back"));
    EXPECT_EQ(areas(), 0);
    // With the first 0.5 s and the frames of the early tap this is past 1 s, so the next tap is
    // the first one accepted. The tap right after it must not open a second view.
    run(0.6);
    tap(child(button, "Back"));
    tap(child(button, "Back"));
    EXPECT_EQ(areas(), 1);
    EXPECT_FALSE(gestures->enabled());
    run(1);  // input blocked for 0.5 s, busy for 0.5 s
    EXPECT_EQ(areas(), 1);
}

TEST_F(Area, ATapWithinHalfASecondOfTheViewDoesNothing) {
    bootArea(ExportType::GoogleFree, false);
    game::ParentInterface* v = place("ParentInterface")->get<game::ParentInterface>();
    run(0.3);
    tap(v->_ContactUs.get());
    // The early tap must be dropped, not kept for later: a full second brings no page. The same
    // entry then works on a second tap, so the early one did not leave it busy.
    run(1);
    EXPECT_TRUE(opened().empty());
    tap(v->_ContactUs.get());
    run(0.7);
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(Area, OneEntryAtATimeAndThePageSixTenthsAfterTheTap) {
    bootArea(ExportType::GoogleFree, false);
    game::ParentInterface* v = openArea();
    tap(v->_Rate.get());
    // Tapped two frames after the rate entry, during its delay. That only the rate page opens
    // shows that the first tap wins and the second neither replaces it nor queues behind it.
    tap(v->termsButton.get());
    run(0.45);
    EXPECT_TRUE(opened().empty());
    run(0.2);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], game::App::Instance()->_RateUrlGoogleFree);
}

TEST_F(Area, WithTheKidLockTheGateComesSixTenthsAfterTheTap) {
    bootArea(ExportType::GoogleFree, true);
    game::ParentInterface* v = openArea();
    tap(v->_ContactUs.get());
    // The delay is the same 0.6 s as without the lock, but it ends in a gate where the page would
    // have opened. The page follows only after passGate().
    run(0.45);
    EXPECT_TRUE(gates().empty());
    run(0.2);
    EXPECT_EQ(gates().size(), 1u);
    passGate();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_TRUE(area());  // the view stays
}

TEST_F(Area, TheBackKeyBeforeTheStepOpensNothingAndTurnsGesturesOn) {
    bootArea(ExportType::GoogleFree, true);
    // Goes through the corner button because that is what switches gestures off, so the last check
    // can see them come back.
    engine::SceneObject* button = corner();
    tap(child(button, "Back"));
    run(0.6);
    game::ParentInterface* v = area();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(gestures->enabled());
    tap(v->_Rate.get());
    // The key comes two frames after the tap, well within its 0.6 s delay. Closing the view must
    // cancel the waiting step: one second later there is neither a gate nor a page.
    backKey();
    run(1);
    EXPECT_EQ(areas(), 0);
    EXPECT_TRUE(gates().empty());
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(gestures->enabled());
}

TEST_F(Area, TheCloseButtonClosesHalfASecondLaterWithGesturesOn) {
    bootArea(ExportType::GoogleFree, false);
    tap(child(corner(), "Back"));
    run(0.6);
    game::ParentInterface* v = area();
    ASSERT_NE(v, nullptr);
    tap(v->_Close.get());
    // The checks after 0.4 s and 0.6 s bracket the half second until the view closes. Gestures
    // stay off for as long as the view is there and come back with its removal.
    run(0.4);
    EXPECT_EQ(areas(), 1);
    EXPECT_FALSE(gestures->enabled());
    run(0.2);
    EXPECT_EQ(areas(), 0);
    EXPECT_TRUE(gestures->enabled());
    backKey();  // the back-key entry finds the view gone
    EXPECT_EQ(logged(engine::log::Kind::Error, ""), 0);
}

// The page of an entry by channel; "" opens nothing and re-arms the entry.
class AreaChannels
    : public Area,
      public ::testing::WithParamInterface<std::tuple<const char*, int, const char*, const char*>> {};

TEST_P(AreaChannels, OpenTheChannelsPage) {
    const auto& [name, channel, entry, expected] = GetParam();
    // The channel is a plain number cast to the enum, so that the table can pass 7, for which
    // there is no rate page.
    bootArea(ExportType(channel), false);
    game::ParentInterface* v = openArea();
    tap(child(&v->object(), entry));
    run(0.7);
    if (std::string(expected).empty()) {
        EXPECT_TRUE(opened().empty());
        // An entry without a page must not stay busy, or the view would ignore later taps.
        EXPECT_FALSE(v->isBusy);
        return;
    }
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], std::string("http://127.0.0.1:8765/") + expected);
}

// The rate page differs for each of the channels 0 to 6. The privacy rows show a coarser split:
// both HuaWei channels lead to a page of their own, while GoogleFree and ApplePay share the common
// one.
INSTANTIATE_TEST_SUITE_P(
    Entries, AreaChannels,
    ::testing::Values(std::make_tuple("RateGoogleFree", 0, "_Rate", "rate/googlefree"),
                      std::make_tuple("RateGooglePaid", 1, "_Rate", "rate/googlepaid"),
                      std::make_tuple("RateAmazonFree", 2, "_Rate", "rate/amazonfree"),
                      std::make_tuple("RateAmazonPaid", 3, "_Rate", "rate/amazonpaid"),
                      std::make_tuple("RateHuaWeiFree", 4, "_Rate", "rate/huaweifree"),
                      std::make_tuple("RateHuaWeiPaid", 5, "_Rate", "rate/huaweipaid"),
                      std::make_tuple("RateApplePay", 6, "_Rate", "rate/applepay"),
                      std::make_tuple("RateUnknownChannel", 7, "_Rate", ""),
                      std::make_tuple("PrivacyGoogleFree", 0, "_PrivacyPolicy/EN", "privacy/"),
                      std::make_tuple("PrivacyHuaWeiFree", 4, "_PrivacyPolicy/EN", "privacy-huawei"),
                      std::make_tuple("PrivacyHuaWeiPaid", 5, "_PrivacyPolicy/EN", "privacy-huawei"),
                      std::make_tuple("PrivacyApplePay", 6, "_PrivacyPolicy/EN", "privacy/")),
    [](const auto& info) { return std::string(std::get<0>(info.param)); });

// The filing number: wanted for ApplePay in the Chinese store and for HuaWeiFree in Chinese.
struct IcpCase {
    const char* name;
    ExportType channel;
    LanguageType language;
    const char* country;  // null: unset
    // Written into the template's label before the view is placed; the fallback when no number is
    // stored.
    const char* labelText;
    // The number kept in the app's data. It wins over the template's text: with "P" stored and "T"
    // in the template, "P" is shown.
    const char* stored;
    const char* shown;  // null: the label is off
    // Whether the log line about an empty number is expected. It appears only where a number is
    // wanted and both sources are empty, not where the label is off for the channel, country or
    // language.
    bool emptyLine;
};

class Filing : public Area, public ::testing::WithParamInterface<IcpCase> {};

TEST_P(Filing, ShowsTheStoredNumberOrTheTemplatesWhereWanted) {
    const IcpCase& c = GetParam();
    bootArea(c.channel, false);
    setLanguage(c.language);
    if (c.country) engine::store::setCountryCode(std::string(c.country));
    game::App::Data()->SetProductIcp(c.stored);
    // The prototype is changed, not a placed copy, so that the view already has the text when it
    // starts. place() instantiates from the same path.
    engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate("ParentInterface");
    prototype->get<game::ParentInterface>()->_ICP->text = c.labelText;
    game::ParentInterface* v = openArea();
    engine::ui::Label* label = v->_ICP.get();
    EXPECT_EQ(label->object().isActiveSelf(), c.shown != nullptr);
    if (c.shown) {
        EXPECT_EQ(label->text, c.shown);
        // Rich text must be off, so that a number such as "<b>ICP</b>" appears letter for letter
        // and its tags are not taken as formatting.
        EXPECT_FALSE(label->richText);
    }
    EXPECT_EQ(loggedExactly("ICP备案号为空！！！"), c.emptyLine ? 1 : 0);
}

// For ApplePay the country decides and the language does not: English with "CHN" shows the number,
// Chinese with "US" hides it. For HuaWeiFree it is the other way round: Chinese shows it with no
// country set, English hides it even with "CN". HuaWeiPaid and GoogleFree hide it although both
// would fit.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Filing,
    ::testing::Values(IcpCase{"AppleInChina", ExportType::ApplePay, LanguageType::English, "CHN", "", "ICP-1",
                              "ICP-1", false},
                      IcpCase{"AppleElsewhere", ExportType::ApplePay, LanguageType::Chinese, "US", "",
                              "ICP-1", nullptr, false},
                      IcpCase{"AppleUnsetCountry", ExportType::ApplePay, LanguageType::Chinese, nullptr, "T",
                              "P", nullptr, false},
                      IcpCase{"HuaWeiFreeChinese", ExportType::HuaWeiFree, LanguageType::Chinese, nullptr, "",
                              "ICP-2", "ICP-2", false},
                      IcpCase{"HuaWeiFreeEnglish", ExportType::HuaWeiFree, LanguageType::English, "CN", "T",
                              "P", nullptr, false},
                      IcpCase{"HuaWeiPaidChinese", ExportType::HuaWeiPaid, LanguageType::Chinese, "CN", "T",
                              "P", nullptr, false},
                      IcpCase{"GoogleChina", ExportType::GoogleFree, LanguageType::Chinese, "CN", "T", "P",
                              nullptr, false},
                      IcpCase{"StoredBeatsTemplate", ExportType::HuaWeiFree, LanguageType::Chinese, nullptr,
                              "T", "P", "P", false},
                      IcpCase{"TemplateWhenNoneStored", ExportType::HuaWeiFree, LanguageType::Chinese,
                              nullptr, "T", "", "T", false},
                      IcpCase{"NeitherHidesWithItsLine", ExportType::HuaWeiFree, LanguageType::Chinese,
                              nullptr, "", "", nullptr, true},
                      IcpCase{"MarkupStaysText", ExportType::HuaWeiFree, LanguageType::Chinese, nullptr, "",
                              "<b>ICP</b>", "<b>ICP</b>", false}),
    [](const ::testing::TestParamInfo<IcpCase>& info) { return info.param.name; });

TEST_F(Area, ALongFilingNumberIsCutTo64Characters) {
    bootArea(ExportType::HuaWeiFree, false);
    setLanguage(LanguageType::Chinese);
    // Of the 70 digits the first 64 stay and 6 are dropped, with one warning. The stored number
    // must be set before the view opens.
    game::App::Data()->SetProductIcp(std::string(70, '7'));
    game::ParentInterface* v = openArea();
    EXPECT_EQ(v->_ICP->text, std::string(64, '7'));
    EXPECT_EQ(logged(engine::log::Kind::Warning, "ParentInterface: filing number cut to 64 characters"), 1);
}

TEST_F(Area, TheReportEntrySpreadsTheRowForHuaWeiFreeInChinese) {
    bootArea(ExportType::HuaWeiFree, false);
    setLanguage(LanguageType::Chinese);
    game::ParentInterface* v = openArea();
    ASSERT_TRUE(v->_ReportComplain->isActiveSelf());
    const engine::Vec3 terms = v->_TermsOfUse->transform().localPosition();
    EXPECT_FLOAT_EQ(terms.x, -455);
    EXPECT_FLOAT_EQ(v->_PrivacyPolicy->transform().localPosition().x, -147);
    // The report entry takes its height from the terms entry, so the row stays level; only x is
    // its own.
    EXPECT_EQ(v->_ReportComplain->transform().localPosition(), (engine::Vec3{550.5f, terms.y, 0}));
    EXPECT_EQ(v->termsButton->name(), "CN");
    EXPECT_EQ(v->_Close->transform().localPosition(), (engine::Vec3{113, -113, 0}));
    // The three buttons of the row stand apart, left to right, on the board.
    float lastRight = -1e9f;
    // Walks the row from left to right. Each button's left edge must lie beyond the right edge of
    // the one before; the very low starting value lets the first button pass.
    for (engine::SceneObject* b : {v->termsButton.get(), v->privacyButton.get(), v->_ReportComplain.get()}) {
        // Corners 0 and 2 lie opposite each other, so they give the left and right edge. They are
        // brought into the view's local space, which makes the limits of -950 and 950 independent
        // of screen size and scale.
        const std::array<engine::Vec3, 4> c = b->get<engine::ui::Widget>()->worldCorners();
        const engine::Vec3 left = v->object().transform().toLocalPoint(c[0]);
        const engine::Vec3 right = v->object().transform().toLocalPoint(c[2]);
        EXPECT_GT(left.x, lastRight) << b->name();
        EXPECT_GT(left.x, -950) << b->name();
        EXPECT_LT(right.x, 950) << b->name();
        lastRight = right.x;
    }
}

TEST_F(Area, NoReportEntryElsewhere) {
    bootArea(ExportType::HuaWeiPaid, false);
    setLanguage(LanguageType::Chinese);
    game::ParentInterface* v = openArea();
    EXPECT_FALSE(v->_ReportComplain->isActiveSelf());
    // The buttons can be language children inside their entries, so their local positions would be
    // relative to the entry. Going through the world position puts both in the view's space, where
    // two buttons without the report entry stand evenly at -320 and 320.
    auto centreX = [v](engine::SceneObject* b) {
        return v->object().transform().toLocalPoint(b->transform().position()).x;
    };
    EXPECT_NEAR(centreX(v->termsButton.get()), -320, 1e-3);
    EXPECT_NEAR(centreX(v->privacyButton.get()), 320, 1e-3);
}

TEST_F(Area, OnAVeryWideScreenTheCloseButtonAndTheCornerButtonMoveIn) {
    // 2400 by 1000 is an aspect of 2.4, against about 1.78 for the default 1280 by 720. The close
    // button then sits at x 215 instead of 113, which is 102 further in, at the same height.
    bootArea(ExportType::GoogleFree, false, 2400, 1000);
    engine::SceneObject* button = corner();
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, 50);
    game::ParentInterface* v = openArea();
    EXPECT_EQ(v->_Close->transform().localPosition(), (engine::Vec3{215, -113, 0}));
}

TEST_F(Area, AMissingLanguageChildFallsBackToEnglishThenToTheEntry) {
    bootArea(ExportType::GoogleFree, false);
    setLanguage(LanguageType::German);
    engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate("ParentInterface");
    game::ParentInterface* p = prototype->get<game::ParentInterface>();
    // The new name makes the lookup by language code fail. It is done on the prototype before the
    // view is placed, so the view starts with the child already missing.
    auto rename = [](engine::SceneObject* entry, const char* code) {
        engine::Transform* t = entry->transform().find(code);
        t->object().setName("XX");
        t->setLocalPosition({5000, 0, 0});  // off screen, so taps reach the fallback
    };
    // The terms entry loses only DE and falls back to EN. The privacy entry loses DE and EN, so
    // the entry itself has to serve as the button.
    rename(p->_TermsOfUse.get(), "DE");
    rename(p->_PrivacyPolicy.get(), "DE");
    rename(p->_PrivacyPolicy.get(), "EN");
    game::ParentInterface* v = openArea();
    EXPECT_EQ(v->termsButton->name(), "EN");
    EXPECT_EQ(v->privacyButton.get(), v->_PrivacyPolicy.get());
    // One warning per entry, naming the language that was asked for, also where English is missing
    // too.
    EXPECT_EQ(logged(engine::log::Kind::Warning, "ParentInterface: no child DE under _TermsOfUse"), 1);
    EXPECT_EQ(logged(engine::log::Kind::Warning, "ParentInterface: no child DE under _PrivacyPolicy"), 1);
    // The fallback must work as a button and not just be selected, so it is tapped and has to open
    // the terms page.
    tap(v->termsButton.get());
    run(0.7);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], game::App::Instance()->_TermsUrl);
}

TEST_F(Area, TheTitleCornersCarryTheNamesHideAppHides) {
    bootArea(ExportType::GoogleFree, false);
    // HideApp lists the children to hide by name. Comparing the names of the template roots with
    // that list catches a rename on either side, and reading the templates is enough for that, so
    // nothing is placed.
    for (const char* path : {"Title/ParentButton", "Title/Rate", "Title/AppleRateView"}) {
        const engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate(path);
        ASSERT_NE(prototype, nullptr) << path;
        bool listed = false;
        for (const char* name : game::HideApp::kHiddenChildren) listed = listed || prototype->name() == name;
        EXPECT_TRUE(listed) << path << ": " << prototype->name();
    }
}

}  // namespace
}  // namespace menustest
