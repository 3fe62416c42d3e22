#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/transfer.h"

namespace engine::net {

class FakeTransport;

// The current engine's requests: the transport (libcurl unless a fake is installed), local file reads
// and the poll.
class WebCore {
   public:
    WebCore();
    ~WebCore();
    static std::shared_ptr<WebCore> current();

    void send(const std::shared_ptr<Transfer>& t);
    void abort(Transfer& t);
    void poll();
    // Requests sent and not finished or aborted yet.
    size_t openCount() const { return active_.size(); }
    // Those of the current engine (0 without one, or before its first request).
    static size_t openRequests();

    void setTransport(std::unique_ptr<WebTransport> transport);
    WebTransport& transport() { return *transport_; }
    void allowFolder(std::string dir) { extraFolders_.push_back(std::move(dir)); }

   private:
    void fail(Transfer& t, WebResult r, std::string error);
    void readFile(Transfer& t);
    void finish(Transfer& t);
    bool insideDataFolders(const std::string& path) const;

    std::unique_ptr<WebTransport> transport_;
    std::vector<std::shared_ptr<Transfer>> active_;
    std::vector<std::shared_ptr<Transfer>> finishing_;
    std::vector<std::string> extraFolders_;
};

// Replaces the current engine's transport with a scripted one (headless runs and tests); send requests
// after this.
FakeTransport& useFakeTransport();
// Lets file:// read inside dir too (tests).
void allowFileFolder(std::string dir);

}  // namespace engine::net
