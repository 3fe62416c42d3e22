/*
 * Answers whether a network is available, either from the device fact as it stands or, on a
 * windowed desktop, after refreshing that fact from the system's interface list. The time of the
 * last probe lives in a per-engine service.
 */
#include "platform/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/time/runtime.h"

namespace engine::net {
namespace {
struct ReachabilityProbe {
    int64_t checkedAtUs = -1;
};
}  // namespace

Reachability desktopReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An entry may have no address, so that is tested before its family is read.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? Reachability::LocalNetwork : Reachability::NotReachable;
}

Reachability reachability() {
    if (!Runtime::exists() || Runtime::current().headless() || Device::isMobile())
        return Device::reachability();
    auto& probe = Runtime::current().service<ReachabilityProbe>();
    int64_t now = Runtime::current().clock().realNowUs;
    // A probe at 5,000,000 us serves calls up to 5,999,999 us; the negative start value forces the
    // first one.
    if (probe.checkedAtUs < 0 || now - probe.checkedAtUs >= 1000000) {
        probe.checkedAtUs = now;
        DeviceFacts f = Device::facts();
        f.reachability = desktopReachability();
        Device::setFacts(f);
    }
    return Device::reachability();
}

}  // namespace engine::net
