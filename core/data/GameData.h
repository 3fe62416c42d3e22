#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The garage choices and the seasonal first-visit flags kept across restarts in the stored settings.
// A seasonal flag is pending while its key is absent or below 1; only -1 (pending) and 1 (done) are
// written. Only the two seasonal setters save at once; other writes persist at the latest on quit.
class GameData {
   public:
    static void SaveDriver(std::string_view name, int32_t id);
    static std::string GetDriverName();
    static int32_t GetDriverId();
    static void SaveCarButton(int32_t buttonId, int32_t roomId);
    static int32_t GetButtonId();
    static int32_t GetRoomId();

    // false marks the season done and sets the other one back to pending.
    static void SetFirstInHalloween(bool first);
    static void SetFirstInXmas(bool first);
    static bool IsFirstInHalloween();
    static bool IsFirstInXmas();
    static void ClearHalloweenFlag();
    static void ClearXmasFlag();
};

}  // namespace game
