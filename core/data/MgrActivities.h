#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace engine::json {
class Node;
}

namespace game {

// One seasonal activity as the activity server sends it.
struct AppleActionData {
    std::string actionName;
    std::string startDate;
    std::string expiringDate;
    std::string actionState;
    int32_t actionType = 0;

    static void declareFields(engine::Fields<AppleActionData>& f) {
        f("actionName", &AppleActionData::actionName);
        f("startDate", &AppleActionData::startDate);
        f("expiringDate", &AppleActionData::expiringDate);
        f("actionState", &AppleActionData::actionState);
        f("actionType", &AppleActionData::actionType);
    }
};

// The activities the server reports as running now, and past ones. Nothing calls RequestActivities yet,
// so both lists stay empty unless a caller sets requestUrl (https, or http to this machine) and asks.
class MgrActivities : public engine::ComponentT<MgrActivities> {
   public:
    std::string requestUrl;
    std::vector<AppleActionData> runningActivities;
    std::vector<AppleActionData> historyActivities;
    bool _isCheckActivitiesFinish = false;  // when set, replies are ignored
    std::string _CurrentRequestTime;

    static void declareFields(engine::Fields<MgrActivities>& f) {
        f("requestUrl", &MgrActivities::requestUrl);
        f("runningActivities", &MgrActivities::runningActivities);
        f("historyActivities", &MgrActivities::historyActivities);
        f("_isCheckActivitiesFinish", &MgrActivities::_isCheckActivitiesFinish);
        f("_CurrentRequestTime", &MgrActivities::_CurrentRequestTime);
    }

    std::vector<AppleActionData>& GetRunningActivities() { return runningActivities; }
    std::vector<AppleActionData>& GetHistoryActivities() { return historyActivities; }

    // ApplePay: a routine that waits for the end of the frame; other channels: nothing.
    void CheckActivities();
    // Posts "productId" and "platform" to requestUrl; the reply goes to ParseActivities.
    void RequestActivities();
    // Replaces both lists from a reply; no text or a finished check leaves them as they are.
    void ParseActivities(const std::optional<std::string>& reply);
    void AddRunningActivity(const engine::json::Node& node);
    void AddHistoryActivity(const engine::json::Node& node);

    void onStart() override;
};

}  // namespace game
