#pragma once

#include <string>

namespace game {

// Writes the stored screen settings to "ScreenSelectorPrefs.txt" in the persistent folder when the
// application quits: six lines, each a decimal integer followed by "\n". The file is written to a
// temporary file and renamed, so a failed write leaves the old file whole.
class ClosingScript {
   public:
    // Runs after the first scene has loaded; subscribes the writer to quitting, once per engine run.
    static void RunOnStart();
    // False when the file could not be written (logged as an error).
    static bool WriteScreenSettings();

    static std::string FilePath();
};

}  // namespace game
