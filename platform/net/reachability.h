#pragma once

#include "platform/device/device.h"

namespace engine::net {

// Whether the network can be reached. Headless engines answer with the injected device fact; a windowed
// desktop engine looks at its interfaces (at most once a second) and keeps the fact in step.
Reachability reachability();

// LocalNetwork when an interface other than loopback is up and has an address, else NotReachable.
Reachability desktopReachability();

}  // namespace engine::net
