#pragma once

#include <string>

namespace game {

// The one way out of the game to an outside page: checks the address, puts the parental gate in front
// while the kid lock is on, then hands the address to the device.
class SafeOpenURL {
   public:
    enum class OpenResult { Opened, Gated, Refused, Failed };

    static OpenResult OpenURL(const std::string& url);
};

}  // namespace game
