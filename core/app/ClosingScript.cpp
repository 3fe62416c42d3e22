/*
 * Saves six stored screen settings to a text file when the engine quits. RunOnStart hooks
 * WriteScreenSettings to the quitting event, and the values are read only then, so changes made
 * during the run are included.
 */
#include "core/app/ClosingScript.h"

#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "platform/data/files.h"
#include "platform/data/paths.h"
#include "platform/data/settings.h"
#include "platform/engine/engine.h"

namespace game {
namespace {

// The order here is the line order of the file: width first, monitor last.
constexpr const char* kScreenKeys[] = {
    "engine.screen.width",    "engine.screen.height",  "engine.screen.fullscreen",
    "engine.screen.stereo3d", "engine.screen.quality", "engine.screen.monitor",
};

uint32_t gSubscribedEpoch = 0;

}  // namespace

std::string ClosingScript::FilePath() { return engine::paths::persistent() + "/ScreenSelectorPrefs.txt"; }

void ClosingScript::RunOnStart() {
    if (!engine::Engine::exists()) return;
    uint32_t epoch = engine::HandleTable::epoch();
    // The same epoch means the writer is already subscribed; adding it again would write the file
    // twice at quit.
    if (gSubscribedEpoch == epoch) return;
    gSubscribedEpoch = epoch;
    engine::Engine::current().quitting.add([] { WriteScreenSettings(); });
}

bool ClosingScript::WriteScreenSettings() {
    std::string text;
    for (const char* key : kScreenKeys) {
        // A missing key is written as 0, so the file keeps its six lines.
        text += std::to_string(engine::Settings::getInt(key, 0));
        text += '\n';
    }
    std::string path = FilePath();
    engine::files::createDirectories(engine::paths::persistent());
    std::string error;
    if (!engine::files::writeReplace(path, text, &error)) {
        engine::log::error("ClosingScript: could not write " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace game
