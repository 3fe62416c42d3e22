/*
 * Builds the request options for the game's web calls, words the error of a failed request and
 * checks addresses by their text. Text and picture options go through one helper and differ only
 * in total time and byte cap. The limits are read on each call, so a change to
 * NetLimits::current() reaches options built afterwards, not those already built. The address
 * checks look nothing up and accept the scheme in lower case only.
 */
#include "core/tools/NetLimits.h"

namespace game {
namespace {

engine::WebOptions optionsFor(double totalTimeout, size_t maxBytes) {
    const NetLimits& limits = NetLimits::current();
    engine::WebOptions o;
    o.connectTimeout = limits.connectTimeout;
    o.totalTimeout = totalTimeout;
    o.maxBytes = maxBytes;
    o.maxRedirects = limits.maxRedirects;  // the transport keeps https redirects on https
    return o;
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

engine::WebOptions TextRequestOptions() {
    const NetLimits& limits = NetLimits::current();
    return optionsFor(limits.textTimeout, limits.textMaxBytes);
}

engine::WebOptions PictureRequestOptions() {
    const NetLimits& limits = NetLimits::current();
    return optionsFor(limits.pictureTimeout, limits.pictureMaxBytes);
}

std::string RequestError(const engine::WebRequest& request) {
    if (request.result() == engine::WebResult::Success) return {};
    std::string error = request.error();
    constexpr std::string_view kEngineCap = "response larger than ";
    // Only the opening words change; the size text after them is kept.
    if (error.starts_with(kEngineCap)) error = "reply larger than " + error.substr(kEngineCap.size());
    // Callers read an empty text as success, so a failure without words takes the name of its
    // result.
    if (error.empty()) error = engine::webResultName(request.result());
    return error;
}

bool IsHttpsOrLoopback(std::string_view address) {
    if (address.starts_with("https://")) return address.size() > 8;
    for (std::string_view host :
         {std::string_view("http://127.0.0.1"), std::string_view("http://localhost")}) {
        if (!address.starts_with(host)) continue;
        // What follows the host decides: ":8080/a" is cut to ":8080" and passes, while
        // ".example/a" is cut to ".example" and fails, so a longer host name that merely begins
        // with localhost is not taken for this machine.
        std::string_view rest = address.substr(host.size());
        if (size_t slash = rest.find('/'); slash != std::string_view::npos) rest = rest.substr(0, slash);
        if (rest.empty() || (rest[0] == ':' && allDigits(rest.substr(1)))) return true;
    }
    return false;
}

bool IsHttpOrHttps(std::string_view address) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (address.starts_with(scheme)) {
            std::string_view host = address.substr(scheme.size());
            // A slash straight after the scheme would mean an empty host.
            return !host.empty() && host[0] != '/';
        }
    return false;
}

}  // namespace game
