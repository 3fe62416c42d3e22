/*
 * Hands out slots for weak handles and recycles them through a free list. An id resolves while its
 * epoch, slot and generation all match the table, so stale ids read as null.
 */
#include "platform/base/ref.h"

namespace engine {

constinit HandleTable HandleTable::table_;

HandleTable::Id HandleTable::allocate(void* target, Kind kind) {
    auto& t = instance();
    uint32_t slot;
    if (!t.free_.empty()) {
        slot = t.free_.back();
        t.free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots_.size());
        t.slots_.push_back({});
    }
    Slot& s = t.slots_[slot];
    s.target = target;
    s.kind = kind;
    return {t.epoch_, slot, s.generation};
}

void HandleTable::release(const Id& id) {
    auto& t = instance();
    if (id.epoch != t.epoch_ || id.slot >= t.slots_.size()) return;
    Slot& s = t.slots_[id.slot];
    if (s.generation != id.generation) return;
    s.target = nullptr;
    s.kind = Kind::None;
    // Outdates every copy of the id, so a second release returns early and cannot free the slot
    // twice.
    ++s.generation;
    t.free_.push_back(id.slot);
}

void HandleTable::newEpoch() {
    auto& t = instance();
    t.slots_.clear();
    t.free_.clear();
    // Cleared slots restart at generation 1, so the epoch alone tells old ids from new ones.
    ++t.epoch_;
}

bool RefBase::empty() const {
    return HandleTable::lookup(id, HandleTable::Kind::Object) == nullptr &&
           HandleTable::lookup(id, HandleTable::Kind::Component) == nullptr;
}

}  // namespace engine
