/*
 * Takes each web request from sending to its completion callback. send() checks the request and
 * either fails it on the spot or puts it in the active list, with the transport, a file read or a
 * bundle operation as its source. A hook in the input phase of the frame calls poll(), which
 * collects what is done, takes it off the list and then has finish() turn the raw outcome into the
 * result the caller sees. Requests share ownership of their Transfer with these lists, while the
 * transport has only a reference, so transport transfers are aborted before they are dropped.
 */
#include "platform/net/web_core.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/base/log.h"
#include "platform/data/bundle.h"
#include "platform/data/files.h"
#include "platform/data/paths.h"
#include "platform/net/curl_transport.h"
#include "platform/net/fake_transport.h"
#include "platform/render/texture.h"
#include "platform/time/runtime.h"

namespace engine::net {
namespace {

constexpr size_t kMaxFormField = size_t(1) << 20;

// The per-engine slot: the shared core (requests keep a weak handle to it) and its poll hook.
struct WebService {
    std::shared_ptr<WebCore> core = std::make_shared<WebCore>();
    Runtime::HookToken hook;
    WebService() {
        // The hook holds a bare pointer to the core. The destructor body removes it before the
        // core member is released, so a poll cannot reach a freed core.
        hook = Runtime::current().addPhaseHook(
            FramePhase::InputDispatch, [c = core.get()] { c->poll(); }, hook_order::kWebPoll);
    }
    ~WebService() {
        if (Runtime::exists()) Runtime::current().removePhaseHook(hook);
    }
};

// Gives the scheme in lower case, so "HTTPS" and "https" are treated alike. An empty result means
// there is no "://", nothing before it, or a character a scheme cannot have; send() reports that
// as malformed.
std::string scheme(std::string_view url) {
    size_t at = url.find("://");
    if (at == std::string_view::npos || at == 0) return {};
    std::string s(url.substr(0, at));
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool wellFormedHttpUrl(const std::string& url) {
    // Spaces, control characters and DEL are refused before libcurl parses the URL, which must
    // then also yield a host that is not empty.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    CURLU* u = curl_url();
    if (!u) return false;
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* host = nullptr;
    if (ok) ok = curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    curl_free(host);
    curl_url_cleanup(u);
    return ok;
}

// Compares whole path components, not text: for the folder /data, /data/a.txt gives "a.txt" and
// passes, while /data2/a.txt gives "../data2/a.txt" and does not. The path must already be
// canonical; an empty folder matches nothing.
bool within(const std::filesystem::path& path, const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    auto base = std::filesystem::weakly_canonical(folder, ec);
    if (ec || base.empty()) return false;
    auto rel = path.lexically_relative(base);
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

}  // namespace

WebCore::WebCore() : transport_(std::make_unique<CurlTransport>()) {}

WebCore::~WebCore() {
    for (auto& t : active_)
        if (t->source == Transfer::Source::Transport) transport_->abort(*t);
}

std::shared_ptr<WebCore> WebCore::current() { return Runtime::current().service<WebService>().core; }

size_t WebCore::openRequests() {
    if (!Runtime::exists()) return 0;
    WebService* service = Runtime::current().findService<WebService>();
    return service ? service->core->openCount() : 0;
}

void WebCore::setTransport(std::unique_ptr<WebTransport> transport) {
    // The running handles belong to the old transport, so they are aborted there before it is
    // replaced. Their requests leave the list without a callback; file and bundle requests carry
    // on.
    for (auto& t : active_)
        if (t->source == Transfer::Source::Transport) transport_->abort(*t);
    std::erase_if(active_, [](auto& t) { return t->source == Transfer::Source::Transport; });
    transport_ = std::move(transport);
}

void WebCore::fail(Transfer& t, WebResult r, std::string error) {
    t.result = r;
    t.error = std::move(error);
    if (t.onDone) {
        // Moved out first, so the callback runs once and stays alive even if it changes the
        // request. For a request refused in send(), it runs before send() returns.
        auto fn = std::move(t.onDone);
        fn();
    }
}

void WebCore::send(const std::shared_ptr<Transfer>& t) {
    const Clock& clock = Runtime::current().clock();
    t->sendFrame = clock.frameCount;
    t->sendRealTime = clock.realNowUs * 1e-6;
    for (auto& [k, v] : t->form)
        if (k.size() > kMaxFormField || v.size() > kMaxFormField) {
            log::error("web: form field \"" + k.substr(0, 64) + "\" is larger than 1 MiB; not sent");
            return fail(*t, WebResult::DataError, "form field larger than 1 MiB");
        }
    // Bundles branch off before the scheme checks, so their address goes to Bundle::open as it is.
    if (t->bodyKind == Transfer::Body::Bundle) {
        t->source = Transfer::Source::Bundle;
        t->bundleOp = Bundle::open(t->url);
        active_.push_back(t);
        return;
    }
    std::string s = scheme(t->url);
    if (s == "file") {
        auto decoded = percentDecode(std::string_view(t->url).substr(7));
        std::string path = decoded ? *decoded : std::string();
        if (path.rfind("localhost/", 0) == 0) path = path.substr(9);
        // An escaped zero byte would cut the path short in system calls, so it counts as
        // malformed, as do relative paths and other host names.
        if (!decoded || path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) {
            log::warning("web: malformed URL " + t->url);
            return fail(*t, WebResult::ConnectionError, "malformed URL");
        }
        t->source = Transfer::Source::File;
        t->filePath = path;
        active_.push_back(t);
        return;
    }
    if (s == "http" || s == "https") {
        if (!wellFormedHttpUrl(t->url)) {
            log::warning("web: malformed URL " + t->url);
            return fail(*t, WebResult::ConnectionError, "malformed URL");
        }
        // Listed before it starts: if the transport fails at once, it only marks the transfer
        // done, and the next poll finishes it like any other.
        active_.push_back(t);
        transport_->start(*t);
        return;
    }
    if (s.empty()) {
        log::warning("web: malformed URL " + t->url);
        return fail(*t, WebResult::ConnectionError, "malformed URL");
    }
    log::warning("web: unsupported scheme in " + t->url);
    fail(*t, WebResult::ConnectionError, "unsupported scheme");
}

void WebCore::abort(Transfer& t) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](auto& p) { return p.get() == &t; });
    if (it == active_.end()) return;
    if (t.source == Transfer::Source::Transport) transport_->abort(t);
    // Erased last, since the list may hold the final reference to t. No callback runs for an
    // aborted request.
    active_.erase(it);
}

bool WebCore::insideDataFolders(const std::string& path) const {
    std::error_code ec;
    // Resolves ".." and symbolic links in the part of the path that exists, so the folders are
    // compared with where the path really leads.
    auto p = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    if (within(p, paths::persistent()) || within(p, paths::readOnlyData())) return true;
    return std::any_of(extraFolders_.begin(), extraFolders_.end(), [&](auto& f) { return within(p, f); });
}

void WebCore::readFile(Transfer& t) {
    // Set first, so that every return below leaves the transfer ready to finish in the same poll.
    t.transportDone = true;
    if (!insideDataFolders(t.filePath)) {
        t.outcome = {TransportOutcome::Kind::Failed, 0, "file outside the data folders"};
        return;
    }
    if (!files::exists(t.filePath)) {
        t.outcome = {TransportOutcome::Kind::Failed, 0, "file not found: " + t.filePath};
        return;
    }
    auto read = files::readAll(t.filePath, t.options.maxBytes);
    if (!read) {
        // Relies on the wording of the error from files::readAll; if that text changes, an
        // oversized file is reported as not found.
        bool large = read.error.find("too large") != std::string::npos;
        t.outcome = {large ? TransportOutcome::Kind::TooLarge : TransportOutcome::Kind::Failed, 0,
                     large ? std::string() : "file not found: " + t.filePath};
        return;
    }
    t.body.assign(read.bytes.begin(), read.bytes.end());
    t.outcome = {TransportOutcome::Kind::Response, 200, {}};
}

void WebCore::finish(Transfer& t) {
    using K = TransportOutcome::Kind;
    const TransportOutcome& o = t.outcome;
    t.responseCode = o.status;
    switch (o.kind) {
        case K::Failed:
            t.result = WebResult::ConnectionError;
            t.error = o.error;
            break;
        case K::TimedOut:
            t.result = WebResult::ConnectionError;
            t.error = "timed out";
            break;
        case K::TooLarge:
            t.result = WebResult::DataError;
            t.error = "response larger than " + std::to_string(t.options.maxBytes) + " bytes";
            break;
        case K::Response:
            // Everything below 400 succeeds, including a redirect that was not followed and the
            // status 0 of a bundle.
            if (o.status >= 400) {
                t.result = WebResult::ProtocolError;
                t.error = "HTTP " + std::to_string(o.status);
                break;
            }
            t.result = WebResult::Success;
            if (t.bodyKind == Transfer::Body::Bundle) {
                t.bundle = t.bundleOp->bundle();
                t.bundleOp.reset();
                break;
            }
            // Set before decoding, so a picture that fails to decode still keeps its bytes. Other
            // failures, such as a 404 with its error page, lose their body below.
            t.hasBody = true;
            if (t.bodyKind == Transfer::Body::Texture) {
                t.texture = Texture2D::decode(t.body.data(), t.body.size(), t.url);
                if (!t.texture) {
                    t.result = WebResult::DataError;
                    t.error = "not a PNG or JPG picture";
                }
            }
            break;
    }
    if (!t.hasBody) t.body.clear();
    // A failure is the caller's to report: its error text is on the request.
    if (t.onDone) {
        auto fn = std::move(t.onDone);
        fn();
    }
}

void WebCore::poll() {
    if (active_.empty()) return;
    transport_->poll();
    finishing_.clear();
    for (auto& t : active_) {
        if (t->source == Transfer::Source::File) readFile(*t);
        if (t->source == Transfer::Source::Bundle && t->bundleOp && t->bundleOp->done()) {
            t->transportDone = true;
            t->outcome = t->bundleOp->failed()
                             ? TransportOutcome{TransportOutcome::Kind::Failed, 0, t->bundleOp->error()}
                             : TransportOutcome{TransportOutcome::Kind::Response, 0, {}};
        }
        if (t->transportDone) finishing_.push_back(t);
    }
    // Finished transfers leave the active list before any callback runs, so a callback can add or
    // erase entries without upsetting a loop over it. finishing_ keeps them alive meanwhile, and a
    // request sent from a callback waits for the next poll.
    std::erase_if(active_, [](auto& t) { return t->transportDone; });
    // Callbacks may send or dispose of other requests.
    for (auto& t : finishing_) finish(*t);
    finishing_.clear();
}

// The reference stays valid until the transport is replaced again or the core goes away.
FakeTransport& useFakeTransport() {
    auto fake = std::make_unique<FakeTransport>();
    FakeTransport& f = *fake;
    WebCore::current()->setTransport(std::move(fake));
    return f;
}

void allowFileFolder(std::string dir) { WebCore::current()->allowFolder(std::move(dir)); }

}  // namespace engine::net
