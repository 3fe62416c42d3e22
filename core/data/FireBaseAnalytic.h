#pragma once

#include <string_view>

namespace game {

// Analytics facade; no service is attached, so every event is dropped.
class FireBaseAnalytic {
   public:
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameter);
    static void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
};

}  // namespace game
