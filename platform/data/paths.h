#pragma once

#include <string>
#include <vector>

namespace engine::paths {

// The folder for stored data: the device facts' persistentDir, else $XDG_DATA_HOME/racegame, else
// ~/.local/share/racegame.
std::string persistent();
// The read-only data folder shipped with the game: the device facts' readOnlyDir, else
// <executable dir>/data.
std::string readOnlyData();
std::string executableDir();
// The device facts' folders (set with the facts; "" for the defaults).
void setDeviceDirs(std::string persistentDir, std::string readOnlyDir);

// Resource folders searched in order: the resource root (content/resources in development builds), then
// the generated resources of the build.
std::vector<std::string> resourceRoots();
std::string resourceRoot();
void setResourceRoot(std::string dir);  // command line / headless options; "" restores the default
void setGeneratedResourceRoot(std::string dir);

// The content folder holding project/build.json and scenes/.
std::string contentRoot();
void setContentRoot(std::string dir);

}  // namespace engine::paths
