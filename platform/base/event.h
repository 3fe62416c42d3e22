#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Ordered multicast. Handlers run in the order added; one removed during a dispatch is skipped if not yet
// called, and one added during a dispatch first runs at the next dispatch. Copying gives an empty event.
template <class... Args>
class Event {
   public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Event() = default;
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) {
        clear();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Token add(Handler fn) {
        Token t = ++next_;
        slots_.push_back(std::make_shared<Slot>(Slot{t, std::move(fn), true}));
        if (!dispatching_) snapshot_.reserve(slots_.size());  // a dispatch then needs no allocation
        return t;
    }
    void remove(Token t) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it)
            if ((*it)->token == t) {
                (*it)->live = false;
                slots_.erase(it);
                return;
            }
    }
    void clear() {
        for (auto& s : slots_) s->live = false;
        slots_.clear();
    }
    bool empty() const { return slots_.empty(); }
    size_t size() const { return slots_.size(); }

    void operator()(Args... args) {
        if (slots_.empty()) return;
        // Handlers added now wait for the next dispatch: run a snapshot, kept in a reused buffer unless
        // this event is dispatched again from inside a handler.
        if (dispatching_) {
            auto local = slots_;
            for (auto& s : local)
                if (s->live && s->fn) s->fn(args...);
            return;
        }
        struct Guard {
            Event* e;
            ~Guard() {
                e->snapshot_.clear();
                e->dispatching_ = false;
            }
        } guard{this};
        dispatching_ = true;
        snapshot_.assign(slots_.begin(), slots_.end());
        for (size_t i = 0; i < snapshot_.size(); ++i) {
            auto& s = snapshot_[i];
            if (s->live && s->fn) s->fn(args...);
        }
    }

   private:
    struct Slot {
        Token token;
        Handler fn;
        bool live;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    std::vector<std::shared_ptr<Slot>> snapshot_;
    Token next_ = 0;
    bool dispatching_ = false;
};

}  // namespace engine
