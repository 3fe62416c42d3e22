/*
 * Checks that a headless engine reports the reachability set in its options, and that the desktop
 * source agrees with a scan of the machine's own interfaces.
 */
#include "platform/net/reachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/engine/headless.h"

using namespace engine;

namespace {

TEST(Reachability, HeadlessEnginesReadTheInjectedFact) {
    for (auto r : {Reachability::NotReachable, Reachability::Carrier, Reachability::LocalNetwork}) {
        EngineOptions o;
        o.device.reachability = r;
        Headless h(o);
        EXPECT_EQ(net::reachability(), r);
    }
}

TEST(Reachability, TheDesktopSourceLooksForAnInterfaceBeyondLoopback) {
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    bool external = false;
    // An interface counts when it is up, is not loopback and has an IPv4 or IPv6 address. ifa_addr
    // can be null, so it is tested first.
    for (ifaddrs* i = list; i; i = i->ifa_next)
        if (i->ifa_addr && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK) &&
            (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6))
            external = true;
    freeifaddrs(list);
    EXPECT_EQ(net::desktopReachability(), external ? Reachability::LocalNetwork : Reachability::NotReachable);
}

}  // namespace
