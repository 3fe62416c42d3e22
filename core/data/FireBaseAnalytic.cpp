/*
 * All three overloads have empty bodies, so a call has no effect.
 */
#include "core/data/FireBaseAnalytic.h"

namespace game {

void FireBaseAnalytic::LogEvent(std::string_view) {}
void FireBaseAnalytic::LogEvent(std::string_view, std::string_view) {}
void FireBaseAnalytic::LogEvent(std::string_view, std::string_view, std::string_view) {}

}  // namespace game
