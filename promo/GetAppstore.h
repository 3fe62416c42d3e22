#pragma once

#include <optional>
#include <string>

namespace game {

// The store's country, as the platform's store bridge reports it.
class GetAppstore {
   public:
    // The bridge's country code; none until the bridge reports one (never on a desktop unless injected).
    static std::optional<std::string> CountryCode();
    // Logs the code and tells whether the store is the Chinese one: exactly "CHN" or "CN".
    static bool IsChine();
};

}  // namespace game
