#pragma once

#include <optional>
#include <string>

#include "core/app/BuildSettings.h"

namespace game {

// The rate page address setting of a store channel; none for a value outside the seven channels.
std::optional<std::string> RateUrlFor(ExportType exportType);

}  // namespace game
