/*
 * Follows promotional activities from the server's reply to the decorations in a level.
 * MgrActivities posts a request and parses the reply into a running list and a history list;
 * ActivityManager then reads the running list and switches groups of objects on or off. The tests
 * enter this path at its separate steps, by parsing texts directly, filling the running list by
 * hand, or posting to a local server.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/data/ActivityManager.h"
#include "core/data/MgrActivities.h"
#include "core/data/MgrData.h"
#include "platform/data/files.h"
#include "platform/time/scheduler.h"
#include "tests/core/core_fixture.h"
#include "tests/core/promo_server.h"

using game::AppleActionData;
using game::MgrActivities;

namespace {

std::vector<std::string> names(const std::vector<AppleActionData>& list) {
    std::vector<std::string> out;
    for (const AppleActionData& a : list) out.push_back(a.actionName);
    return out;
}

AppleActionData action(const char* name) {
    AppleActionData a;
    a.actionName = name;
    return a;
}

class ActivitiesTest : public coretest::CoreTest {
   protected:
    // Sets the channel on the App prototype, so it has to be the first access to the app in the
    // current engine: once the root is built, patching the prototype comes too late. A test that
    // needs another channel calls start() in between.
    MgrActivities* activities(game::ExportType channel = game::ExportType::GoogleFree) {
        buildApp([&](engine::SceneObject& proto, game::App& app) {
            app._ExportType = channel;
            for (engine::Transform* child : proto.transform().children())
                if (auto* d = child->object().get<game::MgrData>()) d->isCachaAD = false;
        });
        return game::App::Activities();
    }
};

// History is taken from a reply that is a JSON object whatever its code, but running entries need
// code 200: codes 500 and "abc" fill the history and leave the running list empty. A reply that
// isn't an object empties both lists, while a missing text, or one arriving after the check is
// finished, leaves them as they were. The stored date changes in the successful case alone.
TEST_F(ActivitiesTest, RepliesFillBothLists) {
    const std::string fixture =
        engine::files::readAll(std::string(CORE_TEST_FIXTURES) + "/../../fixtures/promo/ActivityReply.json")
            .bytes;
    struct Case {
        const char* name;
        std::optional<std::string> reply;
        bool finished;
        std::vector<std::string> running, history;
        // Text that must appear in the log; null means that nothing at all may be logged.
        const char* logLine;
        const char* date;
    } cases[] = {
        {"running list",
         fixture,
         false,
         {"Action_Xmas", "Action_halloween"},
         {"Action_halloween"},
         "history : Action_halloween",
         "2023-12-20 10:00:00"},
        {"error code",
         R"({"code": 500, "message": "busy", "history": [{"actionName": "a"}, {"actionName": "b"}],
             "data": [{"actionName": "Action_Xmas"}]})",
         false,
         {},
         {"a", "b"},
         "busy",
         "old"},
        {"empty data", R"({"code": 200, "data": [], "date": ""})", false, {}, {}, "活动中列表为空！", "old"},
        {"code as text",
         R"({"code": "abc", "history": [{"actionName": "h"}], "data": [{"actionName": "x"}]})",
         false,
         {},
         {"h"},
         "msg : ",
         "old"},
        {"no object", "[1, 2]", false, {}, {}, "MgrActivities: the reply is no JSON object", "old"},
        {"after the check", fixture, true, {"kept"}, {"kept"}, nullptr, "old"},
        {"no text", std::nullopt, false, {"kept"}, {"kept"}, "服务器返回数据为空", "old"},
    };
    MgrActivities* a = activities();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists and the date start with marker values, so that a list left alone ("kept") can
        // be told from one that was emptied.
        a->runningActivities = {action("kept")};
        a->historyActivities = {action("kept")};
        a->_CurrentRequestTime = "old";
        a->_isCheckActivitiesFinish = c.finished;
        h().clearLogs();
        a->ParseActivities(c.reply);
        EXPECT_EQ(names(a->GetRunningActivities()), c.running);
        EXPECT_EQ(names(a->GetHistoryActivities()), c.history);
        EXPECT_EQ(a->_CurrentRequestTime, c.date);
        if (c.logLine) {
            EXPECT_TRUE(h().capture().contains(c.logLine));
        } else {
            EXPECT_TRUE(h().logs().empty());
        }
    }
    // The finished flag must be off, or the reply would be ignored and the entry read below
    // wouldn't be there.
    a->_isCheckActivitiesFinish = false;
    a->ParseActivities(fixture);
    const AppleActionData& xmas = a->GetRunningActivities()[0];
    EXPECT_EQ(xmas.startDate, "2023-12-18");
    EXPECT_EQ(xmas.expiringDate, "2023-12-27");
    EXPECT_EQ(xmas.actionState, "running");
    EXPECT_EQ(xmas.actionType, 3);
}

// The running list is searched in order and the first name with a group of its own decides. In the
// fourth case Other is skipped, Action_halloween wins, and Action_202306 after it has no effect.
// The 202305 group is the default look: Action_202306 replaces it, while the Halloween and Xmas
// groups are added to it.
TEST_F(ActivitiesTest, ApplyActivitiesActsOnTheFirstKnownActivity) {
    MgrActivities* a = activities();
    struct Case {
        std::vector<const char*> running;
        bool on202305, on202306, onHalloween, onXmas;  // each group starts off, 202305 on
    } cases[] = {
        {{}, true, false, false, false},
        {{"Action_Xmas", "Action_halloween"}, true, false, false, true},
        {{"Action_202306"}, false, true, false, false},
        {{"Other", "Action_halloween", "Action_202306"}, true, false, true, false},
        {{"Action_202305"}, true, false, false, false},
    };
    for (const Case& c : cases) {
        // A new level per case, because applying changes the active state of its objects.
        auto* level = engine::createObject("Level")->add<game::ActivityManager>();
        auto make = [](bool on) {
            engine::SceneObject* o = engine::createObject("Decoration");
            o->setActive(on);
            return engine::Ref<engine::SceneObject>(o);
        };
        // The empty reference must be skipped when the group is switched. The 202306 case reaches
        // this one, and the Xmas group has another.
        level->m_objs202305 = {make(true), engine::Ref<engine::SceneObject>()};
        level->m_objs202306 = {make(false)};
        level->m_objsHalloween = {make(false)};
        level->m_objsXmas = {make(false), engine::Ref<engine::SceneObject>()};
        a->runningActivities.clear();
        for (const char* n : c.running) a->runningActivities.push_back(action(n));
        level->ApplyActivities();
        EXPECT_EQ(level->m_objs202305[0]->isActiveSelf(), c.on202305);
        EXPECT_EQ(level->m_objs202306[0]->isActiveSelf(), c.on202306);
        EXPECT_EQ(level->m_objsHalloween[0]->isActiveSelf(), c.onHalloween);
        EXPECT_EQ(level->m_objsXmas[0]->isActiveSelf(), c.onXmas);
    }
}

// Whether the check started is read from the number of running scheduler tasks, compared with a
// count taken just before because other tasks may be running already.
TEST_F(ActivitiesTest, CheckRunsOnlyInTheAppleChannel) {
    for (game::ExportType channel : {game::ExportType::GoogleFree, game::ExportType::HuaWeiPaid}) {
        MgrActivities* a = activities(channel);
        size_t before = engine::Scheduler::current().runningCount();
        a->CheckActivities();
        EXPECT_EQ(engine::Scheduler::current().runningCount(), before);
        // A new engine lets the next channel be patched into an unbuilt app. The manager pointer
        // from this round is no longer usable afterwards.
        start();
    }
    MgrActivities* a = activities(game::ExportType::ApplePay);
    size_t before = engine::Scheduler::current().runningCount();
    a->CheckActivities();
    // In the Apple channel the check adds one task, which is over after a single frame and leaves
    // the running list empty.
    EXPECT_EQ(engine::Scheduler::current().runningCount(), before + 1);
    h().runFrames(1);
    EXPECT_EQ(engine::Scheduler::current().runningCount(), before);
    EXPECT_TRUE(a->GetRunningActivities().empty());
}

// Drives RequestActivities itself. The channel isn't asked at this level: the app here is
// GoogleFree, and the request still goes out.
TEST_F(ActivitiesTest, RequestPostsTheFormAndParsesTheReply) {
    coretest::PromoServer server;
    server.set("/product-activity/getActivitiesById",
               {200, R"({"code": 200, "data": [{"actionName": "Action_Xmas"}], "history": []})"});
    ASSERT_TRUE(server.start());
    MgrActivities* a = activities();

    // Addresses that must be turned down with exactly one error: an empty one, two with other
    // schemes, and one with the right scheme but no host.
    struct Refused {
        std::string url;
        std::string error;
    } refused[] = {
        {"", "苹果活动服务器地址为空！"},
        {"ftp://activities.example/product-activity/getActivitiesById",
         "MgrActivities: activity address must be http or https: "
         "ftp://activities.example/product-activity/getActivitiesById"},
        {"file:///etc/passwd", "MgrActivities: activity address must be http or https: file:///etc/passwd"},
        {"http://", "MgrActivities: activity address must be http or https: http://"},
    };
    for (const Refused& r : refused) {
        a->requestUrl = r.url;
        h().clearLogs();
        a->RequestActivities();
        // Gives the refused request two frames, so that an error logged late or twice would be
        // counted.
        h().runFrames(2);
        EXPECT_EQ(h().capture().count(engine::log::Kind::Error, r.error), 1);
    }
    EXPECT_TRUE(server.received().empty());

    a->requestUrl = server.origin() + "/product-activity/getActivitiesById";
    h().clearLogs();
    a->RequestActivities();
    // The reply arrives over a real connection some frames later, so frames run until the list
    // fills. The assertion stops the test here if it doesn't, before the received request is read.
    ASSERT_TRUE(coretest::runFramesUntil(h(), [&] { return !a->GetRunningActivities().empty(); }));
    EXPECT_EQ(names(a->GetRunningActivities()), std::vector<std::string>{"Action_Xmas"});
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].method, "POST");
    // The form carries the platform name as percent-encoded UTF-8, three bytes for each of its two
    // characters; the log line below has the same name in plain text.
    EXPECT_EQ(server.received()[0].body, "productId=1001&platform=%E8%8B%B9%E6%9E%9C");
    EXPECT_TRUE(h().capture().contains("url:" + a->requestUrl));
    EXPECT_TRUE(h().capture().contains("productId : 1001,platform: 苹果"));
}

}  // namespace
