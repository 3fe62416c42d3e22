#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/transfer.h"

namespace engine::net {

// A scripted answer.
struct FakeReply {
    int status = 200;
    std::string body;
    int delayFrames = 0;          // polls to wait before answering (0: the first poll after the send)
    std::string connectionError;  // not empty: fails with this ConnectionError
    bool hang = false;            // never answers: times out after the request's total time-out (real time)

    static FakeReply ok(std::string body, int status = 200) {
        FakeReply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static FakeReply failing(std::string connectionError) {
        FakeReply r;
        r.status = 0;
        r.connectionError = std::move(connectionError);
        return r;
    }
    static FakeReply hanging() {
        FakeReply r;
        r.hang = true;
        return r;
    }
    FakeReply after(int frames) const {
        FakeReply r = *this;
        r.delayFrames = frames;
        return r;
    }
};

// Answers requests from a script, by exact URL or else by the longest matching prefix, and logs every
// request. Unscripted URLs fail with a ConnectionError.
class FakeTransport : public WebTransport {
   public:
    struct Sent {
        std::string method;  // "GET" or "POST"
        std::string url;
        FormFields form;
        int64_t frame = 0;
    };

    void reply(std::string url, FakeReply r) { exact_.push_back({std::move(url), std::move(r)}); }
    void replyPrefix(std::string prefix, FakeReply r) {
        prefixes_.push_back({std::move(prefix), std::move(r)});
    }
    const std::vector<Sent>& requests() const { return sent_; }

    void start(Transfer& t) override;
    void abort(Transfer& t) override;
    void poll() override;

   private:
    struct Rule {
        std::string key;
        FakeReply reply;
    };
    struct Pending {
        Transfer* t;
        std::optional<FakeReply> reply;  // none: unscripted
        int polls = 0;
    };
    const FakeReply* find(const std::string& url) const;

    std::vector<Rule> exact_, prefixes_;
    std::vector<Sent> sent_;
    std::vector<Pending> pending_;
};

}  // namespace engine::net
