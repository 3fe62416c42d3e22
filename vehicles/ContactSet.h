#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace game {

// The colliders touching one trigger (or body), by instance id: a flag built on it stays true while any of
// them is still inside, so adjacent ground pieces do not read as a gap at their seam.
class ContactSet {
   public:
    void add(const engine::Collider* c) {
        if (c && std::find(ids_.begin(), ids_.end(), c->instanceId()) == ids_.end())
            ids_.push_back(c->instanceId());
    }
    void remove(const engine::Collider* c) {
        if (c) std::erase(ids_, c->instanceId());
    }
    bool empty() const { return ids_.empty(); }
    size_t size() const { return ids_.size(); }

   private:
    std::vector<int64_t> ids_;
};

}  // namespace game
