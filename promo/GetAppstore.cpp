/*
 * Compares the store bridge's country code with two exact spellings.
 */
#include "promo/GetAppstore.h"

#include "platform/base/log.h"
#include "platform/device/store_bridge.h"

namespace game {

std::optional<std::string> GetAppstore::CountryCode() { return engine::store::countryCode(); }

bool GetAppstore::IsChine() {
    // A missing code becomes empty text, which matches neither spelling.
    const std::string code = CountryCode().value_or("");
    engine::log::info("current CountryCode show : " + code);
    return code == "CHN" || code == "CN";
}

}  // namespace game
