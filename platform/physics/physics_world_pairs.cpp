/*
 * Keeps the set of collider pairs that must not touch and has Box2D filter again the colliders
 * affected by a change. A single pair takes the same route as a batch, so counts, set and contacts
 * are updated in one place.
 */
#include <algorithm>

#include "platform/physics/physics_world.h"

// Ignored collider pairs.

namespace engine::phys {

void PhysicsWorld::setPairIgnored(Collider& a, Collider& b, bool ignored) {
    Collider* one[] = {&a};
    Collider* two[] = {&b};
    setPairsIgnored(one, two, ignored);
}

bool PhysicsWorld::isPairIgnored(const Collider& a, const Collider& b) const {
    // Two zero checks spare most lookups in the set.
    return a.ignoreCount_ > 0 && b.ignoreCount_ > 0 && ignored_.count(pairKey(a, b)) > 0;
}

void PhysicsWorld::setPairsIgnored(std::span<Collider* const> as, std::span<Collider* const> bs,
                                   bool ignored) {
    std::vector<Collider*> touched;
    for (Collider* a : as)
        for (Collider* b : bs) {
            if (!a || !b || a == b) continue;
            if (!a->registered_ || !b->registered_) {
                // Not in the simulation yet (or any more): remembered all the same.
            }
            PairKey k = pairKey(*a, *b);
            if (ignored) {
                // Only a real change reaches the counts: ignoring the same pair twice still counts
                // it once, so one removal brings the counts back.
                if (!ignored_.insert(k).second) continue;
                ++a->ignoreCount_;
                ++b->ignoreCount_;
            } else {
                if (!ignored_.erase(k)) continue;
                --a->ignoreCount_;
                --b->ignoreCount_;
            }
            touched.push_back(a);
            touched.push_back(b);
        }
    // Sorting by id brings repeats together for unique. One collider against three others gives
    // six entries, of which four remain to be refiltered.
    std::sort(touched.begin(), touched.end(),
              [](Collider* x, Collider* y) { return x->instanceId() < y->instanceId(); });
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    std::vector<b2Body*> hosts;
    for (Collider* c : touched) {
        refilter(*c, false);
        // Ignoring a pair cannot create contacts, so only allowing it again asks for new ones,
        // once for each host body.
        if (!ignored && c->host_ && std::find(hosts.begin(), hosts.end(), c->host_) == hosts.end())
            hosts.push_back(c->host_);
    }
    for (b2Body* h : hosts) requestNewContacts(h);
}

}  // namespace engine::phys
