/*
 * Asks a server for seasonal activities and keeps the answer in two lists, running and past.
 * RequestActivities posts a form, and its callback passes the reply to ParseActivities, which
 * checks the JSON and appends each item through the two Add methods. The start-up path through
 * CheckActivities sends no request. ActivityManager reads the running list to choose decorations.
 */
#include "core/data/MgrActivities.h"

#include <limits>

#include "core/app/App.h"
#include "core/tools/MgrTool.h"
#include "core/tools/NetLimits.h"
#include "platform/base/log.h"
#include "platform/data/json_node.h"
#include "platform/time/routine.h"

namespace game {
namespace {

engine::Routine checkRoutine() { co_await engine::wait::endOfFrame(); }

AppleActionData actionFrom(const engine::json::Node& node) {
    AppleActionData a;
    a.actionName = node["actionName"].value();
    a.startDate = node["startDate"].value();
    a.expiringDate = node["expiringDate"].value();
    a.actionState = node["actionState"].value();
    int64_t type = node["actionType"].asInt();
    // A type outside the 32-bit range leaves actionType at 0. A plain cast would turn 4294967297
    // into 1, a wrong but believable type.
    if (type >= std::numeric_limits<int32_t>::min() && type <= std::numeric_limits<int32_t>::max())
        a.actionType = static_cast<int32_t>(type);
    return a;
}

}  // namespace

void MgrActivities::onStart() {
    App* app = App::Instance();
    if (app && app->OpenActivities) CheckActivities();
}

void MgrActivities::CheckActivities() {
    App* app = App::Instance();
    if (app && app->_ExportType == ExportType::ApplePay) startRoutine(checkRoutine());
}

void MgrActivities::RequestActivities() {
    if (requestUrl.empty()) {
        engine::log::error("苹果活动服务器地址为空！");
        return;
    }
    // The activity server speaks plain http; what it sends is season flags, checked as JSON.
    if (!IsHttpOrHttps(requestUrl)) {
        engine::log::error("MgrActivities: activity address must be http or https: " + requestUrl);
        return;
    }
    App* app = App::Instance();
    // Without an App the request still goes out, with "0" as the product.
    const std::string productId = std::to_string(app ? app->_AppID : 0);
    WebFields form = {{"productId", productId}, {"platform", "苹果"}};
    engine::log::info("url:" + requestUrl);
    engine::log::info("productId : " + productId + ",platform: 苹果");
    startRoutine(MgrTool::PostFormText(requestUrl, std::move(form),
                                       [this](std::optional<std::string> reply) { ParseActivities(reply); }));
}

void MgrActivities::ParseActivities(const std::optional<std::string>& reply) {
    // The finished check and the missing text are tested before the lists are cleared, so neither
    // case loses earlier data.
    if (_isCheckActivitiesFinish) return;
    if (!reply) {
        engine::log::warning("服务器返回数据为空");
        return;
    }
    engine::log::info("msg : " + *reply);
    // From here on the old lists are gone: a reply that is not a JSON object leaves both empty.
    historyActivities.clear();
    runningActivities.clear();
    engine::json::Node root = engine::json::Node::parse(*reply);
    if (!root.isObject()) {
        engine::log::warning("MgrActivities: the reply is no JSON object");
        return;
    }
    // A reply without a date keeps the time of an earlier one.
    if (std::string date = root["date"].value(); !date.empty()) _CurrentRequestTime = date;
    // History is read before the code is tested, so a reply with a code other than 200 can still
    // fill it while the running list stays empty.
    for (const engine::json::Node& item : root["history"].asArray()) AddHistoryActivity(item);
    if (root["code"].asInt() != 200) {
        engine::log::info(root["message"].value());
        return;
    }
    std::vector<engine::json::Node> data = root["data"].asArray();
    if (data.empty()) {
        engine::log::info("活动中列表为空！");
        return;
    }
    for (const engine::json::Node& item : data) AddRunningActivity(item);
}

// Appends without looking for duplicates: an activity sent twice is listed twice. The order of the
// reply is kept, which matters because ActivityManager stops at the first name it knows.
void MgrActivities::AddRunningActivity(const engine::json::Node& node) {
    runningActivities.push_back(actionFrom(node));
    engine::log::info(runningActivities.back().actionName);
}

void MgrActivities::AddHistoryActivity(const engine::json::Node& node) {
    historyActivities.push_back(actionFrom(node));
    engine::log::info("history : " + historyActivities.back().actionName);
}

}  // namespace game
