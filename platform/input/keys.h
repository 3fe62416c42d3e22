#pragma once

#include <string_view>

#include "platform/input/input.h"

namespace engine {

// "Space", "LeftArrow", "A", "Alpha1", "Escape" ... (the names input maps use); Unknown for others.
const char* keyName(Key k);
Key keyFromName(std::string_view name);

}  // namespace engine
