#include "platform/base/log.h"

#include <cstdio>
#include <map>

namespace engine::log {
namespace {
struct State {
    bool enabled = true;
    bool echo = true;
    int nextToken = 1;
    int64_t frame = 0;
    std::map<int, Subscriber> subscribers;  // ordered: delivery follows subscription order
};
State& state() {
    static State s;
    return s;
}
}  // namespace

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Info:
            return "info";
        case Kind::Warning:
            return "warning";
        case Kind::Error:
            return "error";
        case Kind::Exception:
            return "exception";
        case Kind::Assertion:
            return "assertion";
    }
    return "info";
}

void write(Kind kind, std::string_view text, std::string_view stack) {
    State& s = state();
    if (!s.enabled) return;
    std::string t(text), st(stack);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", kindName(kind), t.c_str());
    // Walk a copy of the tokens: a subscriber may (un)subscribe while called; one removed meanwhile is
    // skipped and one added meanwhile first hears the next message.
    std::vector<int> tokens;
    tokens.reserve(s.subscribers.size());
    for (auto& entry : s.subscribers) tokens.push_back(entry.first);
    for (int token : tokens) {
        auto it = s.subscribers.find(token);
        if (it == s.subscribers.end() || !it->second) continue;
        Subscriber fn = it->second;  // stays valid if it unsubscribes itself
        fn(t, st, kind);
    }
}

void setEnabled(bool on) { state().enabled = on; }
bool enabled() { return state().enabled; }
void setEcho(bool on) { state().echo = on; }

int subscribe(Subscriber fn) {
    int t = state().nextToken++;
    state().subscribers.emplace(t, std::move(fn));
    return t;
}
void unsubscribe(int token) { state().subscribers.erase(token); }
void setFrame(int64_t frame) { state().frame = frame; }

Capture::Capture() {
    token_ = subscribe([this](const std::string& text, const std::string&, Kind kind) {
        entries_.push_back({kind, text, state().frame});
    });
}
Capture::~Capture() { unsubscribe(token_); }

int Capture::count(Kind kind, std::string_view needle) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.kind == kind && e.text.find(needle) != std::string::npos) ++n;
    return n;
}
bool Capture::contains(std::string_view needle) const {
    for (auto& e : entries_)
        if (e.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine::log
