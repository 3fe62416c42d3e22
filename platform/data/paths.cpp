/*
 * Works out the directories for saved data, read-only data, resources and content. A value given
 * through a setter comes first; otherwise a compile-time default, the environment or the
 * executable's own directory is used. The values are plain globals read on each call, so a setter
 * affects later calls only, and nothing here locks them against use from several threads.
 */
#include "platform/data/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

#ifndef RACEGAME_RESOURCE_DIR
#define RACEGAME_RESOURCE_DIR ""
#endif
#ifndef RACEGAME_CONTENT_DIR
#define RACEGAME_CONTENT_DIR ""
#endif
#ifndef RACEGAME_GENERATED_RESOURCE_DIR
#define RACEGAME_GENERATED_RESOURCE_DIR ""
#endif

namespace engine::paths {
namespace {
std::string gResourceRoot, gGeneratedRoot, gContentRoot;
std::string gDevicePersistent, gDeviceReadOnly;
// Tells a generated root deliberately set to empty from one never set. The other roots have no
// such flag, so setting them to empty brings the default back.
bool gGeneratedSet = false;
}  // namespace

std::string executableDir() {
    char buf[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, static_cast<size_t>(n));
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

std::string persistent() {
    const std::string& fromFacts = gDevicePersistent;
    if (!fromFacts.empty()) return fromFacts;
    // A relative value is passed over, and HOME is tried next under the same rule.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/racegame";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/share/racegame";
    return executableDir() + "/userdata";
}

std::string readOnlyData() {
    const std::string& fromFacts = gDeviceReadOnly;
    if (!fromFacts.empty()) return fromFacts;
    return executableDir() + "/data";
}

void setDeviceDirs(std::string persistentDir, std::string readOnlyDir) {
    gDevicePersistent = std::move(persistentDir);
    gDeviceReadOnly = std::move(readOnlyDir);
}

std::string resourceRoot() {
    return gResourceRoot.empty() ? std::string(RACEGAME_RESOURCE_DIR) : gResourceRoot;
}
void setResourceRoot(std::string dir) { gResourceRoot = std::move(dir); }
void setGeneratedResourceRoot(std::string dir) {
    gGeneratedRoot = std::move(dir);
    gGeneratedSet = true;
}

// The main root comes before the generated one. Empty roots are left out, so the list may hold
// two, one or no entries.
std::vector<std::string> resourceRoots() {
    std::vector<std::string> roots;
    if (std::string r = resourceRoot(); !r.empty()) roots.push_back(r);
    std::string gen = gGeneratedSet ? gGeneratedRoot : std::string(RACEGAME_GENERATED_RESOURCE_DIR);
    if (!gen.empty()) roots.push_back(gen);
    return roots;
}

std::string contentRoot() { return gContentRoot.empty() ? std::string(RACEGAME_CONTENT_DIR) : gContentRoot; }
void setContentRoot(std::string dir) { gContentRoot = std::move(dir); }

}  // namespace engine::paths
