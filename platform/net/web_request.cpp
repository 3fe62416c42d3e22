/*
 * Implements a move-only handle over a shared net::Transfer. The factories fill in a transfer,
 * send() hands it to the current WebCore once, and the getters read their answers from that same
 * transfer. The core is held by a weak_ptr only, so a request does not keep it alive. A
 * default-constructed or moved-from handle has no transfer, and the getters then return fixed
 * defaults.
 */
#include "platform/net/web_request.h"

#include <algorithm>

#include "platform/net/transfer.h"
#include "platform/net/web_core.h"

namespace engine {
namespace {

const std::vector<uint8_t>& noBytes() {
    static const std::vector<uint8_t> none;
    return none;
}

const std::string& noText() {
    static const std::string none;
    return none;
}

}  // namespace

const char* webResultName(WebResult r) {
    switch (r) {
        case WebResult::InProgress:
            return "InProgress";
        case WebResult::Success:
            return "Success";
        case WebResult::ConnectionError:
            return "ConnectionError";
        case WebResult::ProtocolError:
            return "ProtocolError";
        case WebResult::DataError:
            return "DataError";
    }
    return "InProgress";
}

WebRequest::WebRequest() = default;
WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    if (this != &o) {
        // The transfer held so far is ended before t_ is overwritten, since afterwards this handle
        // could no longer abort it.
        dispose();
        t_ = std::move(o.t_);
        core_ = std::move(o.core_);
    }
    return *this;
}

WebRequest::~WebRequest() { dispose(); }

void WebRequest::dispose() {
    if (!t_ || !t_->sent || t_->result != WebResult::InProgress) return;
    if (auto core = core_.lock()) core->abort(*t_);
    // The wait returned by send() shares the transfer, which may therefore outlive this handle;
    // clearing the callback keeps it from running for an owner that has gone.
    t_->onDone = nullptr;
    t_.reset();
}

WebRequest WebRequest::get(std::string url, const WebOptions& options) {
    WebRequest r;
    r.t_ = std::make_shared<net::Transfer>();
    r.t_->url = std::move(url);
    r.t_->options = options;
    return r;
}

WebRequest WebRequest::getTexture(std::string url, const WebOptions& options) {
    WebRequest r = get(std::move(url), options);
    r.t_->bodyKind = net::Transfer::Body::Texture;
    return r;
}

WebRequest WebRequest::getBundle(std::string url, const WebOptions& options) {
    WebRequest r = get(std::move(url), options);
    r.t_->bodyKind = net::Transfer::Body::Bundle;
    return r;
}

WebRequest WebRequest::postForm(std::string url, net::FormFields form, const WebOptions& options) {
    WebRequest r = get(std::move(url), options);
    r.t_->method = net::Transfer::Method::Post;
    // The body is built before the next line moves the fields out of form.
    r.t_->postBody = net::formBody(form);
    r.t_->form = std::move(form);
    return r;
}

wait::Wait WebRequest::send() {
    if (t_ && !t_->sent) {
        // Set before the core is called: send can fail at once and run onDone, and a callback that
        // calls send() again must not start a second transfer.
        t_->sent = true;
        auto core = net::WebCore::current();
        core_ = core;
        core->send(t_);
    }
    auto t = t_;
    // The lambda owns a copy of the pointer, so the wait stays usable after the handle is moved.
    // Sending twice just gives another wait on the same transfer.
    return wait::until([t] { return !t || t->result != WebResult::InProgress; });
}

const std::string& WebRequest::url() const { return t_ ? t_->url : noText(); }
bool WebRequest::isDone() const { return !t_ || t_->result != WebResult::InProgress; }

float WebRequest::downloadProgress() const {
    if (isDone()) return 1;
    // 512 bytes of 2048 give 0.25; the cap holds the value at 1 if more arrives than was
    // announced.
    if (t_->contentLength > 0)
        return std::min(1.f, static_cast<float>(static_cast<double>(t_->body.size()) / t_->contentLength));
    return 0;
}

WebResult WebRequest::result() const { return t_ ? t_->result : WebResult::InProgress; }
const std::string& WebRequest::error() const { return t_ ? t_->error : noText(); }
long WebRequest::responseCode() const { return t_ ? t_->responseCode : 0; }

std::optional<std::string> WebRequest::text() const {
    if (!t_ || !t_->hasBody) return std::nullopt;
    if (!t_->text) {
        std::string_view raw(reinterpret_cast<const char*>(t_->body.data()), t_->body.size());
        t_->text = std::optional<std::string>(net::sanitizeUtf8(raw));
    }
    return *t_->text;
}

const std::vector<uint8_t>& WebRequest::bytes() const { return t_ ? t_->body : noBytes(); }
std::shared_ptr<Texture2D> WebRequest::texture() const { return t_ ? t_->texture : nullptr; }
std::shared_ptr<Bundle> WebRequest::bundle() const { return t_ ? t_->bundle : nullptr; }

void WebRequest::onDone(std::function<void()> fn) {
    if (t_) t_->onDone = std::move(fn);
}

}  // namespace engine
