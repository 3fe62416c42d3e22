#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/bundle.h"
#include "platform/net/web_request.h"

namespace engine::net {

// How a transport ended a transfer.
struct TransportOutcome {
    enum class Kind { Response, Failed, TimedOut, TooLarge };
    Kind kind = Kind::Response;
    long status = 0;
    std::string error;
};

// The shared state of one request, between the request handle, the web core and the transport.
struct Transfer {
    enum class Body { Bytes, Texture, Bundle };
    // Who moves the transfer on: the transport (http, https), a local file read, or the bundle layer.
    enum class Source { Transport, File, Bundle };
    enum class Method { Get, Post };
    Body bodyKind = Body::Bytes;
    Method method = Method::Get;
    std::string url;
    FormFields form;
    std::string postBody;
    WebOptions options;

    bool sent = false;
    WebResult result = WebResult::InProgress;
    std::string error;
    long responseCode = 0;
    bool hasBody = false;
    std::vector<uint8_t> body;
    mutable std::optional<std::optional<std::string>> text;  // made on first read
    std::shared_ptr<Texture2D> texture;
    std::function<void()> onDone;

    // Transport side.
    int64_t contentLength = -1;
    int64_t sendFrame = 0;
    double sendRealTime = 0;
    Source source = Source::Transport;
    std::string filePath;
    BundleOp bundleOp;
    std::shared_ptr<Bundle> bundle;
    bool transportDone = false;
    TransportOutcome outcome;
    void* handle = nullptr;
};

// Where http and https transfers go.
class WebTransport {
   public:
    virtual ~WebTransport() = default;
    virtual void start(Transfer& t) = 0;
    // Stops a running transfer and frees what it holds; it is not finished.
    virtual void abort(Transfer& t) = 0;
    // Moves running transfers on without blocking; sets transportDone and outcome on finished ones.
    virtual void poll() = 0;
};

}  // namespace engine::net
