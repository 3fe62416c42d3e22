/*
 * Runs http and https transfers on libcurl's multi interface without blocking the caller. start()
 * builds one easy handle per transfer and parks its bookkeeping in the transfer's handle field;
 * the write callback fills the body during poll(), which also turns libcurl's completion messages
 * into outcomes. release() is the common way out for finished, aborted and rejected transfers. The
 * Transfer is held by bare pointer, so it has to stay at its address until it is done or aborted.
 */
#include "platform/net/curl_transport.h"

#include <curl/curl.h>

#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace engine::net {
namespace {

// What one easy handle needs besides the transfer.
struct Easy {
    CURL* curl = nullptr;
    Transfer* transfer = nullptr;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// Appends one received chunk to the body. Returning fewer bytes than offered makes libcurl stop
// with a write error, and tooLarge tells poll() that the size limit was the cause. With maxBytes
// 100 and 90 bytes stored, a 20-byte chunk is refused whole. An announced length above the limit
// stops the transfer at its first chunk; an unknown length is reported as -1 and leaves only the
// running check.
size_t write(char* data, size_t size, size_t count, void* user) {
    auto* e = static_cast<Easy*>(user);
    size_t n = size * count;
    Transfer& t = *e->transfer;
    curl_off_t length = -1;
    if (curl_easy_getinfo(e->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        t.contentLength = length;
    std::vector<uint8_t>& body = t.body;
    bool announcedTooLarge = length > 0 && static_cast<uint64_t>(length) > t.options.maxBytes;
    if (announcedTooLarge || body.size() + n > t.options.maxBytes) {
        e->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body.insert(body.end(), data, data + n);
    return n;
}

// Rounds up so that a tiny time-out such as 0.0004 s becomes 1 ms: libcurl reads 0 as its own
// default or as no limit. Zero, negative, infinite and NaN values take the fallback.
long millis(double seconds, double fallback) {
    double s = std::isfinite(seconds) && seconds > 0 ? seconds : fallback;
    return static_cast<long>(std::ceil(s * 1000));
}

void globalInit() {
    static bool done = false;
    if (done) return;
    done = true;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (!(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS))
        log::warning("web: this libcurl resolves names synchronously; a slow DNS server can stall frames");
}

// Frees the easy handle before Easy, since libcurl writes to the error buffer inside it. A second
// call finds a null handle and does nothing.
void release(CURLM* multi, Transfer& t) {
    auto* e = static_cast<Easy*>(t.handle);
    if (!e) return;
    curl_multi_remove_handle(multi, e->curl);
    curl_easy_cleanup(e->curl);
    delete e;
    t.handle = nullptr;
}

}  // namespace

CurlTransport::CurlTransport() {
    globalInit();
    multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() { curl_multi_cleanup(multi_); }

void CurlTransport::start(Transfer& t) {
    auto* e = new Easy;
    e->transfer = &t;
    e->curl = curl_easy_init();
    CURL* c = e->curl;
    if (!c || !multi_) {
        delete e;
        t.transportDone = true;
        t.outcome = {TransportOutcome::Kind::Failed, 0, "libcurl did not start"};
        return;
    }
    WebOptions defaults;
    curl_easy_setopt(c, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(c, CURLOPT_PRIVATE, e);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, e->error);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, e);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, millis(t.options.connectTimeout, defaults.connectTimeout));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, millis(t.options.totalTimeout, defaults.totalTimeout));
    // With no redirects allowed, following is switched off, so a 302 arrives as an ordinary
    // response instead of an error.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, t.options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, t.options.maxRedirects)));
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // An https request never follows a redirect down to plain http.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR,
                     t.url.rfind("https://", 0) == 0 ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (t.method == Transfer::Method::Post) {
        // libcurl does not copy the post body, so postBody must stay unchanged until the transfer
        // ends. The explicit size lets it contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, t.postBody.c_str());
    }
    // Set before the handle is added, because release() finds what to free through it.
    t.handle = e;
    if (curl_multi_add_handle(multi_, c) != CURLM_OK) {
        release(multi_, t);
        t.transportDone = true;
        t.outcome = {TransportOutcome::Kind::Failed, 0, "libcurl did not start"};
    }
}

void CurlTransport::abort(Transfer& t) { release(multi_, t); }

void CurlTransport::poll() {
    if (!multi_) return;
    curl_multi_perform(multi_, &running_);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Easy* e = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &e);
        if (!e) continue;
        Transfer& t = *e->transfer;
        // Copied now: the message does not survive removing its handle in release().
        CURLcode code = m->data.result;
        long status = 0;
        curl_easy_getinfo(e->curl, CURLINFO_RESPONSE_CODE, &status);
        using K = TransportOutcome::Kind;
        // HTTP error statuses count as OK here, so a 404 is a Response and WebCore judges its
        // status.
        if (code == CURLE_OK)
            t.outcome = {K::Response, status, {}};
        else if (code == CURLE_OPERATION_TIMEDOUT)
            t.outcome = {K::TimedOut, status, "timed out"};
        else if (code == CURLE_WRITE_ERROR && e->tooLarge)
            t.outcome = {K::TooLarge, status, {}};
        else
            t.outcome = {K::Failed, status, e->error[0] ? std::string(e->error) : curl_easy_strerror(code)};
        t.transportDone = true;
        release(multi_, t);
    }
}

}  // namespace engine::net
