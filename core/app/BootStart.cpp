/*
 * Builds the root at scene start, if none is live, by calling App::IsReady().
 */
#include "core/app/BootStart.h"

#include "core/app/App.h"

namespace game {

void BootStart::onStart() { App::IsReady(); }

}  // namespace game
