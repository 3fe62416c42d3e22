// The review counter and the in-app review routine of MgrPrefab.
#include <exception>
#include <string>

#include "core/app/App.h"
#include "core/resources/MgrPrefab.h"
#include "platform/base/log.h"
#include "platform/data/settings.h"
#include "platform/device/review_service.h"

namespace game {

void MgrPrefab::MaybeAskForReview() {
    const int32_t old = engine::Settings::getInt(kRateKey, 0);
    // Stored counts 0 to 16 pass, which makes 17 counted calls. A review is requested when old is
    // 0, 3, 6, 9, 12 or 15, that is on calls 1, 4, 7, 10, 13 and 16.
    if (old > 16) return;
    // Saved before the request, so a call counts even if the request throws.
    engine::Settings::setInt(kRateKey, old + 1);
    engine::log::info(std::to_string(old + 1));
    if (old % 3 != 0) return;
    try {
        RequestReview();
        engine::log::info("CreatReviewView");
    } catch (const std::exception& e) {
        engine::log::info(e.what());
    }
}

void MgrPrefab::RequestReview() {
    const App* app = App::Instance();
    if (!app || (app->_ExportType != ExportType::GoogleFree && app->_ExportType != ExportType::GooglePaid))
        return;
    startRoutine(ReviewSteps());
}

// Runs two stages in order, polling each once per frame: the launch needs the info delivered by
// the request. An error or absent info ends the routine first, which keeps the dereference below
// valid.
engine::Routine MgrPrefab::ReviewSteps() {
    engine::log::info("start: in app review");
    auto request = engine::review::requestReviewFlow();
    while (!request->done()) co_await engine::wait::nextFrame();
    if (request->error || !request->info) {
        engine::log::info("requestFlowOperation open url ");
        co_return;
    }
    auto launch = engine::review::launchReviewFlow(*request->info);
    while (!launch->done()) co_await engine::wait::nextFrame();
    if (launch->error)
        engine::log::info("launchFlowOperation open url ");
    else if (launch->success)
        engine::log::info("review is successful !");
    else
        engine::log::info("Open URL over !");
}

}  // namespace game
