#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/url_text.h"
#include "platform/time/routine.h"

namespace engine {

class Texture2D;
class Bundle;
namespace net {
struct Transfer;
class WebCore;
}  // namespace net

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataError };
const char* webResultName(WebResult r);

// Limits of one request. Time-outs are real seconds; a time-out is a ConnectionError "timed out", a
// larger body a DataError.
struct WebOptions {
    double connectTimeout = 10;
    double totalTimeout = 30;
    size_t maxBytes = size_t(8) << 20;
    int maxRedirects = 3;  // to http or https only
};

// One web request or local file read. Nothing blocks: the transfer moves on at the current engine's poll,
// once per frame in the input-dispatch phase before routines resume, and finishes there (onDone runs then,
// on the main thread). Disposing of the request aborts a running transfer and frees its handles.
class WebRequest {
   public:
    // Text and bytes.
    static WebRequest get(std::string url, const WebOptions& options = {});
    // Bytes decoded as a PNG or JPG texture (DataError when they do not decode).
    static WebRequest getTexture(std::string url, const WebOptions& options = {});
    // An asset bundle through Bundle::open: only file:// inside the read-only data folder; other addresses
    // fail with its "unsupported bundle address".
    static WebRequest getBundle(std::string url, const WebOptions& options = {});
    // Fields sent as application/x-www-form-urlencoded, in the order given.
    static WebRequest postForm(std::string url, net::FormFields form, const WebOptions& options = {});

    WebRequest();
    ~WebRequest();
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Starts the request (once); a routine can co_await the result to wait until it is done. A malformed
    // URL, an unsupported scheme or an oversized form field fail here, with nothing sent.
    wait::Wait send();

    const std::string& url() const;
    bool isDone() const;
    // Received / content length when the length is known, else 0 until done; 1 once done.
    float downloadProgress() const;
    WebResult result() const;
    const std::string& error() const;
    long responseCode() const;
    // Absent when no body came at all; present (maybe empty) otherwise. Invalid UTF-8 becomes U+FFFD.
    std::optional<std::string> text() const;
    // The body exactly as it came.
    const std::vector<uint8_t>& bytes() const;
    std::shared_ptr<Texture2D> texture() const;
    std::shared_ptr<Bundle> bundle() const;

    // Runs once when the request finishes (at the poll, or at send when it fails there).
    void onDone(std::function<void()> fn);

   private:
    void dispose();
    std::shared_ptr<net::Transfer> t_;
    std::weak_ptr<net::WebCore> core_;
};

}  // namespace engine
