#pragma once

namespace engine {

// SIGTERM ends the game through the quit path of the current engine: the next frame raises
// the quitting event and onQuit once, and the loop ends after it. Safe to call more than once.
void installQuitSignals();

// Whether a quit signal came and was not yet handed to an engine (tests).
bool quitSignalPending();

}  // namespace engine
