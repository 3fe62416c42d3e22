/*
 * Plays back scripted replies in place of a network, so that requests end in a repeatable way.
 * start() logs the request and picks its reply; poll() later sets the outcome, by poll count for
 * delays and by the real clock for hangs.
 */
#include "platform/net/fake_transport.h"

#include <algorithm>

#include "platform/time/runtime.h"

namespace engine::net {

const FakeReply* FakeTransport::find(const std::string& url) const {
    for (auto it = exact_.rbegin(); it != exact_.rend(); ++it)
        if (it->key == url) return &it->reply;
    // On equal lengths the later prefix wins, just as the reverse search above favours the newest
    // exact rule.
    const Rule* best = nullptr;
    for (auto& r : prefixes_)
        if (url.rfind(r.key, 0) == 0 && (!best || r.key.size() >= best->key.size())) best = &r;
    return best ? &best->reply : nullptr;
}

void FakeTransport::start(Transfer& t) {
    sent_.push_back({t.method == Transfer::Method::Post ? "POST" : "GET", t.url, t.form, t.sendFrame});
    const FakeReply* r = find(t.url);
    // The reply is copied, so rules added later do not change a request already sent.
    pending_.push_back({&t, r ? std::optional<FakeReply>(*r) : std::nullopt});
    t.handle = this;
}

void FakeTransport::abort(Transfer& t) {
    std::erase_if(pending_, [&](const Pending& p) { return p.t == &t; });
    t.handle = nullptr;
}

void FakeTransport::poll() {
    const double now = Runtime::current().clock().realNowUs * 1e-6;
    using K = TransportOutcome::Kind;
    for (auto& p : pending_) {
        Transfer& t = *p.t;
        const FakeReply* r = p.reply ? &*p.reply : nullptr;
        if (!r) {
            t.outcome = {K::Failed, 0, "no scripted reply for " + t.url};
        } else if (r->hang) {
            // Measured from sendRealTime, which WebCore::send sets; the small tolerance absorbs
            // rounding at the exact limit.
            double limit = t.options.totalTimeout > 0 ? t.options.totalTimeout : WebOptions{}.totalTimeout;
            if (now - t.sendRealTime + 1e-9 < limit) continue;
            t.outcome = {K::TimedOut, 0, "timed out"};
        } else if (p.polls++ < r->delayFrames) {
            continue;
        } else if (!r->connectionError.empty()) {
            t.outcome = {K::Failed, 0, r->connectionError};
        } else if (r->body.size() > t.options.maxBytes) {
            t.outcome = {K::TooLarge, r->status, {}};
        } else {
            t.body.assign(r->body.begin(), r->body.end());
            t.contentLength = static_cast<int64_t>(r->body.size());
            t.outcome = {K::Response, r->status, {}};
        }
        t.transportDone = true;
        t.handle = nullptr;
    }
    std::erase_if(pending_, [](const Pending& p) { return p.t->transportDone; });
}

}  // namespace engine::net
