#pragma once

namespace game {

// The type of a power-up pickup.
enum class enum_Activity0315 { jump = 10, accelerate = 20, wheelsBurning = 30, halloween = 40, Xmas = 50 };

}  // namespace game
