/*
 * Lets tests check callback order across objects: each Probe appends to one shared list through
 * note(), and a test compares that list with the lines it expects.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace enginetest {

// Records every lifecycle callback as "<object>.<callback>".
inline std::vector<std::string>& journal() {
    // One list for all files that include this header; entries stay until a test clears them.
    static std::vector<std::string> j;
    return j;
}

class Probe : public engine::ComponentT<Probe> {
   public:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onQuit() override { note("quit"); }

   private:
    void note(const char* what) { journal().push_back(object().name() + "." + what); }
};

}  // namespace enginetest
