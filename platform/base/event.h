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
        auto snapshot = slots_;  // handlers added now wait for the next dispatch
        for (auto& s : snapshot)
            if (s->live && s->fn) s->fn(args...);
    }

   private:
    struct Slot {
        Token token;
        Handler fn;
        bool live;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    Token next_ = 0;
};

}  // namespace engine
