#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/net/web_request.h"

namespace game {

// Our limits for every web request of the game. Tests may change current() before sending.
struct NetLimits {
    double connectTimeout = 10;  // seconds
    double textTimeout = 30;     // whole request: texts and configurations
    double pictureTimeout = 60;  // whole request: pictures
    size_t textMaxBytes = size_t(1) << 20;
    size_t pictureMaxBytes = size_t(8) << 20;
    size_t fileMaxBytes = size_t(16) << 20;  // MgrTool::ReadFileBytes
    int maxRedirects = 3;

    static NetLimits& current() {
        static NetLimits limits;
        return limits;
    }
};

// Request options for texts and configurations, and for pictures (an https request follows only redirects
// that stay on https).
engine::WebOptions TextRequestOptions();
engine::WebOptions PictureRequestOptions();

// The error text of a finished request that failed; a reply over its cap reads "reply larger than {n}
// bytes". Empty for a success.
std::string RequestError(const engine::WebRequest& request);

// True for "https://..." and for plain http to this machine only: "http://127.0.0.1" or
// "http://localhost", with an optional ":port", then nothing or a path.
bool IsHttpsOrLoopback(std::string_view address);
// True for "http://" or "https://" followed by a host.
bool IsHttpOrHttps(std::string_view address);

}  // namespace game
