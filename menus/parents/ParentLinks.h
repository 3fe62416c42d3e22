#pragma once

#include <functional>
#include <string>

#include "core/app/BuildSettings.h"
#include "core/language/LanguageType.h"

namespace engine {
class SceneObject;
}

namespace game {

// Helpers shared by the parents' area, the privacy pages and the rate prompts.

// Whether the build puts the parental gate in front of links that leave the game.
bool KidLockOn();
ExportType CurrentExportType();
LanguageType CurrentLanguage();

// With the kid lock: shows the gate with open as its pass action and returns it (null when none could be
// shown, and then nothing runs). Without: runs open at once and returns null.
engine::SceneObject* OpenThroughKidLock(const std::function<void()>& open);

// Instantiates the resource template name under the first UI root (local zero, no rotation, scale 1, the
// root's layer) and registers it with the scene's back-key handler (closeAction, or none: the back key
// destroys the page). Without the template or a UI root: logs "<owner>: no template \"<name>\"" or
// "<owner>: no UI root" and returns null.
engine::SceneObject* OpenPageUnderUiRoot(const std::string& owner, const std::string& name,
                                         std::function<void()> closeAction);

}  // namespace game
