#pragma once

namespace game {

// A car's mood: what its emotion bubbles show.
enum class EmojState { none, idle, happy, bad };

}  // namespace game
