/*
 * Delivers each message first to stderr and then to the subscribers, in the order they subscribed.
 * One process-wide state holds the switches, the subscribers and the current frame number. Colour
 * tags are interpreted only for the echo. A Capture is an ordinary subscriber that stores what it
 * hears, so it depends on the same switch and delivery path as the others.
 */
#include "platform/base/log.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/base/color_spans.h"

namespace engine::log {
namespace {
struct State {
    bool enabled = true;
    bool echo = true;
    // Tokens only count up, so an old token does not come to name a later subscriber.
    int nextToken = 1;
    int64_t frame = 0;
    std::map<int, Subscriber> subscribers;  // ordered: delivery follows subscription order
};
// Built on first use, so static initialisers in other source files can already log.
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

// Text without an opening tag returns unchanged, so a lone closing tag prints as it is.
std::string echoText(std::string_view text, bool terminal) {
    if (text.find("<color=") == std::string_view::npos) return std::string(text);
    // The base colour is never a tag's colour, so its spans print without codes.
    const Color base{-1, -1, -1, -1};
    SpannedText st = splitColorTags(text, base);
    if (!terminal) return st.plain;
    auto channel = [](float c) {
        // The orange tag's green of 0.65 becomes 165.75, printed as 166.
        return std::to_string(static_cast<int>(std::lround(std::clamp(c, 0.f, 1.f) * 255)));
    };
    std::string out;
    for (const ColorSpan& sp : st.spans) {
        std::string_view part = std::string_view(st.plain).substr(sp.begin, sp.end - sp.begin);
        if (sp.color == base) {
            out += part;
            continue;
        }
        out +=
            "\x1b[38;2;" + channel(sp.color.r) + ";" + channel(sp.color.g) + ";" + channel(sp.color.b) + "m";
        out += part;
        // Reset after each coloured span, or the colour would run on into the uncoloured text that
        // follows.
        out += "\x1b[0m";
    }
    return out;
}

void write(Kind kind, std::string_view text, std::string_view stack) {
    State& s = state();
    if (!s.enabled) return;
    // Own copies: subscribers take std::string, and the views might point into storage that a
    // subscriber changes.
    std::string t(text), st(stack);
    if (s.echo) {
        // Asked once; redirecting stderr later does not change the choice.
        static const bool terminal = ::isatty(STDERR_FILENO) == 1;
        std::fprintf(stderr, "[%s] %s\n", kindName(kind), echoText(t, terminal).c_str());
    }
    // Walk a copy of the tokens: a subscriber may (un)subscribe while called; one removed meanwhile is
    // skipped and one added meanwhile first hears the next message.
    std::vector<int> tokens;
    tokens.reserve(s.subscribers.size());
    for (auto& entry : s.subscribers) tokens.push_back(entry.first);
    for (int token : tokens) {
        auto it = s.subscribers.find(token);
        // An empty std::function is skipped, since calling it would throw.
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
    // The subscriber holds this, so the object must stay at its address and unsubscribe before it
    // dies.
    token_ = subscribe([this](const std::string& text, const std::string&, Kind kind) {
        entries_.push_back({kind, text, state().frame});
    });
}
Capture::~Capture() { unsubscribe(token_); }

// An empty needle is found in every text, so the default counts all entries of the kind.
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
