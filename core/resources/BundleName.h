#pragma once

#include <string>
#include <string_view>

namespace game {

// The bundle that holds the asset at path: the path's UTF-8 bytes escaped for an address (a space becomes
// "+", a control, non-ASCII or special byte "%" and two lower-case hex digits) with every "%" then removed.
// "Lock/NumLockView" -> "Lock2fNumLockView", "a b" -> "a+b". The asset inside is named by the path itself.
std::string BundleNameOf(std::string_view path);

}  // namespace game
