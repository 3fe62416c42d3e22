/*
 * Checks the in-game log console and the step to the next language. Log calls pass through the
 * console's flags into parallel lists of names and messages, which the GUI pass draws as numbered,
 * coloured entries; the tests read both the lists and the recorded GUI items. The list state is
 * reached through static accessors but belongs to the running engine, so a restart empties it.
 * Flags must be set before the console's object becomes active, because the start entry reports
 * them. The language tests need no console and call the step function directly.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/language/MgrLanguage.h"
#include "devtools/MyDebug.h"
#include "devtools/NextLanguage.h"
#include "devtools/TestConsole.h"
#include "devtools_fixture.h"
#include "platform/base/log.h"

namespace devtest {
namespace {

using engine::log::Kind;
using game::MyDebug;
using game::TestConsole;

// The first entry with all four flags on. Entries read as number, name, colon, message, with a
// leading space; tests that change a flag cannot compare against this text.
const char* const kStart =
    " <1> 调试测试程序 : 已启动！isLog : True; isWarning : True; isError : True; isException : True";

// A Debug app without the template console; each test makes its own.
class Console : public DevtoolsTest {
   protected:
    // Adds the console to an inactive object, lets the caller set its flags, then activates it.
    // The order matters: activation writes the start entry, which spells out the flags as they
    // stand at that moment.
    TestConsole* makeConsole(const std::function<void(TestConsole&)>& before = {}) {
        engine::SceneObject* o = inactive("Console");
        TestConsole* c = o->add<TestConsole>();
        if (before) before(*c);
        o->setActive(true);
        return c;
    }
};

struct ConsoleCase {
    const char* name;
    // May be empty, in which case makeConsole leaves the flags at their defaults.
    std::function<void(TestConsole&)> flags;  // set before the console starts
    std::function<void()> log;
    std::vector<std::string> added;  // entries after the start entry
    // Whether the logged message makes the console show itself.
    bool opens = false;
    // Expected text of the console's output field; left unset, the field is not checked.
    std::optional<std::string> output = std::nullopt;
};

class ConsoleTable : public Console, public ::testing::WithParamInterface<ConsoleCase> {};

// Starts a console with the case's flags, logs once, and compares the whole list, so an entry that
// should have been filtered out fails as surely as a missing one.
TEST_P(ConsoleTable, EntriesColoursAndOpening) {
    const ConsoleCase& c = GetParam();
    boot(game::ExportModel::Debug, 1280, 720, false);
    TestConsole* console = makeConsole(c.flags);
    // The start entry alone, which proves that nothing else was listed before the case logs.
    ASSERT_EQ(MyDebug::names().size(), 1u);
    c.log();
    // Taken from the console itself, since its text differs between cases that switch flags off.
    std::vector<std::string> expected{entries().front()};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(entries(), expected);
    // The two lists are read by the same index, so they have to stay equally long.
    EXPECT_EQ(MyDebug::names().size(), MyDebug::messages().size());
    EXPECT_EQ(MyDebug::Show(), c.opens);
    EXPECT_EQ(MyDebug::btnstr(), c.opens ? "Hide" : "Show");
    if (c.output) {
        EXPECT_EQ(console->output, *c.output);
    }
}

const std::string kRed = "<color=#A90404FF>";

// Info is black, warnings blue, errors and exceptions red, and the colour wraps name and stack
// separately, even an empty stack. Only errors and exceptions open the console. With its flag off
// a message adds no entry and does not open it, yet still reaches the output field, without the
// colour tags.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleTable,
    ::testing::Values(ConsoleCase{"an info message",
                                  {},
                                  [] { engine::log::write(Kind::Info, "msg", "stack"); },
                                  {" <2> <color=#000000FF>msg</color> : <color=#000000FF>stack</color>"},
                                  false,
                                  "<color=#000000FF>msg</color>"},
                      ConsoleCase{"a warning",
                                  {},
                                  [] { engine::log::warning("careful"); },
                                  {" <2> <color=#0002FFFF>careful</color> : <color=#0002FFFF></color>"}},
                      ConsoleCase{"an error opens",
                                  {},
                                  [] { engine::log::error("bad"); },
                                  {" <2> " + kRed + "bad</color> : " + kRed + "</color>"},
                                  true},
                      ConsoleCase{"an exception opens",
                                  {},
                                  [] { engine::log::exception("boom", "at f()"); },
                                  {" <2> " + kRed + "boom</color> : " + kRed + "at f()</color>"},
                                  true},
                      ConsoleCase{"an assertion never enters", {}, [] { engine::log::assertion("no"); }, {}},
                      ConsoleCase{"info off keeps the raw text",
                                  [](TestConsole& t) { t.isLog = false; },
                                  [] { engine::log::info("plain"); },
                                  {},
                                  false,
                                  "plain"},
                      ConsoleCase{"errors off do not open",
                                  [](TestConsole& t) { t.isError = false; },
                                  [] { engine::log::error("bad"); },
                                  {},
                                  false,
                                  "bad"}),
    [](const ::testing::TestParamInfo<ConsoleCase>& i) { return caseName(i.param.name); });

TEST_F(Console, StartEntryNamesTheFlags) {
    boot(game::ExportModel::Debug, 1280, 720, false);
    makeConsole([](TestConsole& t) { t.isWarning = false; });
    EXPECT_EQ(entries(), (std::vector<std::string>{
                             " <1> 调试测试程序 : 已启动！isLog : True; isWarning : False; isError : True; "
                             "isException : True"}));
}

TEST_F(Console, KeepsTheNewestThousandEntriesNumberedByPosition) {
    boot(game::ExportModel::Debug, 1280, 720, false);
    makeConsole();
    EXPECT_EQ(entries().front(), kStart);
    // With the start entry this makes 1006 entries, six over the limit of 1000.
    for (int i = 0; i < 1005; ++i) engine::log::info("m" + std::to_string(i));
    ASSERT_EQ(MyDebug::names().size(), 1000u);
    EXPECT_EQ(MyDebug::messages().size(), 1000u);
    // The start entry and m0..m4 went first.
    EXPECT_EQ(entries().front(), " <1> <color=#000000FF>m5</color> : <color=#000000FF></color>");
    // Numbers come from the position in the list, not from a running count: m5 was logged seventh
    // and now shows 1, while m1004 shows 1000.
    EXPECT_EQ(entries().back(), " <1000> <color=#000000FF>m1004</color> : <color=#000000FF></color>");
}

TEST_F(Console, DestroyedConsoleLogsAndStopsListening) {
    boot(game::ExportModel::Debug, 1280, 720, false);
    TestConsole* console = makeConsole();
    engine::SceneObject& o = console->object();
    // Destroys the component but not its object, so the object can still be asked for its MyDebug
    // below.
    engine::World::current().destroyNow(console);
    EXPECT_EQ(loggedExactly("Destroy test"), 1);
    // MyDebug is checked after a frame, which gives its removal time to finish.
    h().runFrames(1);
    EXPECT_EQ(o.get<MyDebug>(), nullptr);
    const size_t before = MyDebug::names().size();
    // Had the console stayed subscribed, this message would lengthen the list.
    engine::log::info("after");
    EXPECT_EQ(MyDebug::names().size(), before);
}

TEST_F(Console, EntriesStartEmptyWithEachEngine) {
    boot(game::ExportModel::Debug, 1280, 720, false);
    makeConsole();
    engine::log::info("first run");
    // The start entry and the message, so the list is known to hold something before the restart.
    EXPECT_EQ(MyDebug::names().size(), 2u);
    restart();
    EXPECT_TRUE(MyDebug::names().empty());
    EXPECT_FALSE(MyDebug::Show());
}

// The console's buttons and entries on screens of different sizes.
struct GeometryCase {
    // Screen size in pixels and the whole-number scale the console should pick for it; the scale
    // stays at 1 on the smallest screen, 640 by 360.
    int width, height, scale;
};

class ConsoleGeometry : public Console, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(ConsoleGeometry, ButtonsEntriesAndLanguageButtonFollowTheScale) {
    const auto [w, h, s] = GetParam();
    boot(game::ExportModel::Debug, w, h, false);
    TestConsole* console = makeConsole();
    // The local h, the screen height, hides the fixture's h(), hence the explicit this.
    this->h().runFrames(2);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), fs = static_cast<float>(s);
    EXPECT_EQ(console->object().get<MyDebug>()->scale, s);
    const auto* clear = item("Clear");
    const auto* show = item("Show");
    ASSERT_TRUE(clear && show);
    // Offsets are measured from the bottom right corner and grow with the scale. At 1920 by 1080
    // and scale 2, Clear sits at x 1920 - 280 = 1640 and y 1080 - 140 = 940, 100 units square,
    // with Show at x 1780.
    EXPECT_EQ(clear->rect, (engine::Rect{fw - 140 * fs, fh - 70 * fs, 50 * fs, 50 * fs}));
    EXPECT_EQ(show->rect, (engine::Rect{fw - 70 * fs, fh - 70 * fs, 50 * fs, 50 * fs}));
    EXPECT_FLOAT_EQ(clear->fontSize, 20 * fs);
    EXPECT_EQ(recorded().size(), 2u);  // hidden: the two buttons only

    clickGui(show->rect);
    ASSERT_TRUE(MyDebug::Show());
    const auto* start = item(kStart);
    ASSERT_NE(start, nullptr);
    EXPECT_FLOAT_EQ(start->fontSize, 10 * fs);
    EXPECT_FLOAT_EQ(start->rect.x, 25 * fs);
    // A margin of 10 plus 50 more, both scaled: 120 at scale 2.
    EXPECT_FLOAT_EQ(start->rect.y, 10 * fs + 50 * fs);
    EXPECT_FLOAT_EQ(start->rect.width, fw);
    const auto* language = item("Language：\nEnglish");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->rect, (engine::Rect{70, fh - 70 * fs, 50 * fs, 50 * fs}));  // x is not scaled
    EXPECT_NE(item("Hide"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, ConsoleGeometry,
                         ::testing::Values(GeometryCase{1920, 1080, 2}, GeometryCase{1280, 720, 1},
                                           GeometryCase{640, 360, 1}, GeometryCase{2880, 1440, 4}),
                         [](const ::testing::TestParamInfo<GeometryCase>& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are joined with an x, as in 1920x1080.
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

TEST_F(Console, ClearByClickRestartsTheNumbers) {
    boot(game::ExportModel::Debug, 1280, 720, false);
    makeConsole();
    engine::log::info("one");
    h().runFrames(1);
    const auto* clear = item("Clear");
    ASSERT_NE(clear, nullptr);
    clickGui(clear->rect);
    // The click's own frames logged nothing into the list.
    EXPECT_TRUE(MyDebug::names().empty());
    // Comes out as number 1, since clearing removed the start entry as well.
    engine::log::info("two");
    EXPECT_EQ(entries(),
              (std::vector<std::string>{" <1> <color=#000000FF>two</color> : <color=#000000FF></color>"}));
}

// Guards the case where drawing an entry list makes that same list grow: the new entry must not
// disturb the running pass and has to appear in the next one.
TEST_F(Console, EntriesLoggedDuringThePassWaitForTheNext) {
    boot(game::ExportModel::Debug, 1280, 720, false);
    makeConsole();
    for (int i = 0; i < 300; ++i) engine::log::info("line " + std::to_string(i));
    // Show() returns a reference, so the console can be opened without a click or an error.
    MyDebug::Show() = true;
    h().runFrames(2);
    const auto* language = item("Language：\nEnglish");
    ASSERT_NE(language, nullptr);
    const engine::Rect at = language->rect;
    // The language button logs the new name inside the pass that walks the entries.
    clickGui(at);
    const auto& names = MyDebug::names();
    // Searched for by its text rather than taken from the end, so entries logged after it do no
    // harm.
    const auto found = std::find(names.begin(), names.end(), "<color=#000000FF>Polish</color>");
    ASSERT_NE(found, names.end());
    // Displayed numbers start at 1, list indices at 0.
    const size_t number = static_cast<size_t>(found - names.begin()) + 1;
    h().runFrames(1);
    EXPECT_NE(
        item(" <" + std::to_string(number) + "> <color=#000000FF>Polish</color> : <color=#000000FF></color>"),
        nullptr);
}

TEST_F(Console, HeightsAreMeasuredOncePerWidthAndFont) {
    boot(game::ExportModel::Debug, 1280, 720, false);
    makeConsole();
    // Long enough to need several lines at this width, so its height must exceed that of the
    // one-line start entry.
    engine::log::info(std::string(400, 'w'));  // wraps
    MyDebug::Show() = true;
    h().runFrames(2);
    const game::ConsoleLog& log = game::ConsoleLog::current();
    // One cached height per entry, by the same index as the names.
    ASSERT_EQ(log.heights.size(), MyDebug::names().size());
    EXPECT_GT(log.heights.back(), log.heights.front());
    const auto* first = item(kStart);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->rect.height, log.heights[0]);
    // A new width changes where text wraps, so the cached heights no longer hold; heightsWidth
    // records the width they were measured for.
    engine::Device::setScreenSize(1500, 720);
    h().runFrames(1);
    EXPECT_EQ(log.heightsWidth, 1500);
}

// Next language over [Chinese, English, Japanese].
struct LanguageCase {
    const char* name;
    // Supported language names in stepping order; they may repeat or match no known language.
    std::vector<std::string> list;
    game::LanguageType current;
    game::LanguageType next;
    // Set for the empty list, the one case that should log a warning.
    bool warns = false;
};

class NextLanguageTable : public DevtoolsTest, public ::testing::WithParamInterface<LanguageCase> {};

// Overwrites the language manager's state after boot, so the outcome depends on the case and not
// on the device or stored settings. The step must return the new language, store it in the manager
// and log its name exactly once.
TEST_P(NextLanguageTable, StepsThroughTheSupportedList) {
    const LanguageCase& c = GetParam();
    boot(game::ExportModel::Debug, 1280, 720, false);
    game::MgrLanguage* language = game::App::Language();
    ASSERT_NE(language, nullptr);
    language->type = game::LanguageSource::Player;
    language->selectLanguage = (1 << 26) - 1;
    language->_CurrentSupportLanguageList = c.list;
    language->languageType = c.current;
    EXPECT_EQ(game::NextLanguage(), c.next);
    EXPECT_EQ(language->languageType, c.next);
    EXPECT_EQ(loggedExactly(game::languageTypeName(c.next)), 1);
    EXPECT_EQ(logged(Kind::Warning, "NextLanguage: no supported languages"), c.warns ? 1 : 0);
}

using game::LanguageType;
const std::vector<std::string> kThree{"Chinese", "English", "Japanese"};

// The step takes the current language's index plus one, wrapping at the end. With three entries
// English (1) goes to 2, Japanese, and Japanese (2) wraps to 0, Chinese. An unlisted language
// behaves as if at index 0 and lands on entry 1. For a repeated name the last index counts:
// English at 0 and 2 gives 3, Japanese, where the first would have given Chinese. An unknown name
// or an empty list falls back to Chinese.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextLanguageTable,
    ::testing::Values(
        LanguageCase{"English to Japanese", kThree, LanguageType::English, LanguageType::Japanese},
        LanguageCase{"Japanese wraps to Chinese", kThree, LanguageType::Japanese, LanguageType::Chinese},
        LanguageCase{"unlisted current takes entry one", kThree, LanguageType::Korean, LanguageType::English},
        LanguageCase{"duplicate counts the last index",
                     {"English", "Chinese", "English", "Japanese"},
                     LanguageType::English,
                     LanguageType::Japanese},
        LanguageCase{"unknown name gives Chinese",
                     {"English", "Klingon"},
                     LanguageType::English,
                     LanguageType::Chinese},
        LanguageCase{"empty list gives Chinese", {}, LanguageType::English, LanguageType::Chinese, true}),
    [](const ::testing::TestParamInfo<LanguageCase>& i) { return caseName(i.param.name); });

}  // namespace
}  // namespace devtest
