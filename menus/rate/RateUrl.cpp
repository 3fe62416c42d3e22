/*
 * Maps a store channel to the address kept on the App instance, and gives an empty optional when
 * there is no instance or no such channel.
 */
#include "menus/rate/RateUrl.h"

#include "core/app/App.h"

namespace game {

std::optional<std::string> RateUrlFor(ExportType exportType) {
    const App* app = App::Instance();
    if (!app) return std::nullopt;
    switch (exportType) {
        case ExportType::GoogleFree:
            return app->_RateUrlGoogleFree;
        case ExportType::GooglePaid:
            return app->_RateUrlGooglePaid;
        case ExportType::AmazonFree:
            return app->_RateUrlAmazonFree;
        case ExportType::AmazonPaid:
            return app->_RateUrlAmazonPaid;
        case ExportType::HuaWeiFree:
            return app->_RateUrlHuaWeiFree;
        case ExportType::HuaWeiPaid:
            return app->_RateUrlHuaWeiPaid;
        case ExportType::ApplePay:
            return app->_RateUrlApplePay;
    }
    // The switch has no default, so a compiler can warn when a new enumerator lacks a case.
    return std::nullopt;
}

}  // namespace game
