/*
 * Makes web requests that report through callbacks, and reads whole files. The static calls build
 * a request with the options of TextRequestOptions and hand back a routine that the caller has to
 * start, while the member PostForm starts its own on this component. The web calls all end in
 * runRequest, which reports either an error or a text. SplitReply and PostFormText adapt that pair
 * to narrower callbacks.
 */
#include <utility>

#include "core/tools/MgrTool.h"
#include "core/tools/NetLimits.h"
#include "platform/base/log.h"
#include "platform/net/web_request.h"

namespace game {
namespace {

// Sends the request, waits, and reports (error, text) once; the request is released with the routine.
engine::Routine runRequest(engine::WebRequest request, WebCallback callback) {
    co_await request.send();
    if (request.result() != engine::WebResult::Success) {
        std::string error = RequestError(request);
        // Logged here for every web call, which is why PostFormText can drop the error without
        // losing it.
        engine::log::info(error);
        if (callback) callback(error, std::nullopt);
        co_return;
    }
    if (callback) callback(std::nullopt, request.text());
}

}  // namespace

engine::Routine MgrTool::WebGet(std::string url, std::optional<WebFields> query, WebCallback callback) {
    // Only a missing query skips this step; one that is present but has no pairs still goes
    // through queryAddress.
    if (query) url = engine::net::queryAddress(url, *query);
    engine::WebOptions options = TextRequestOptions();
    return runRequest(engine::WebRequest::get(std::move(url), options), std::move(callback));
}

engine::Routine MgrTool::PostForm(std::string url, WebFields form, WebCallback callback) {
    engine::WebOptions options = TextRequestOptions();
    return runRequest(engine::WebRequest::postForm(std::move(url), std::move(form), options),
                      std::move(callback));
}

WebCallback MgrTool::SplitReply(std::function<void(std::string)> onSuccess,
                                std::function<void(std::string)> onError) {
    return [onSuccess = std::move(onSuccess), onError = std::move(onError)](std::optional<std::string> error,
                                                                            std::optional<std::string> text) {
        // An error wins over a text. Since runRequest passes one of the two, the fixed message
        // below is reached only when something else calls this with neither.
        if (error) {
            if (onError) onError(std::move(*error));
        } else if (text) {
            if (onSuccess) onSuccess(std::move(*text));
        } else if (onError) {
            onError("服务器返回数据为空！");
        }
    };
}

void MgrTool::PostForm(std::string url, WebFields form, std::function<void(std::string)> onSuccess,
                       std::function<void(std::string)> onError) {
    // The inner call has three arguments and so picks the static overload, which returns the
    // routine to start.
    startRoutine(
        PostForm(std::move(url), std::move(form), SplitReply(std::move(onSuccess), std::move(onError))));
}

engine::Routine MgrTool::PostFormText(std::string url, WebFields form, WebTextCallback onSuccess) {
    return PostForm(std::move(url), std::move(form),
                    [onSuccess = std::move(onSuccess)](std::optional<std::string> error,
                                                       std::optional<std::string> text) {
                        if (!error && onSuccess) onSuccess(std::move(text));
                    });
}

engine::files::ReadResult MgrTool::ReadFileBytes(const std::string& path) {
    engine::log::info(" texture path:   " + path);
    engine::files::ReadResult read = engine::files::readAll(path, NetLimits::current().fileMaxBytes);
    if (!read) {
        engine::log::warning("MgrTool: cannot read " + path + ": " + read.error);
        // The failed result itself goes back, so the caller can test it in the same way and read
        // the reason from its error.
        return read;
    }
    engine::log::info(std::to_string(read.bytes.size()));
    return read;
}

}  // namespace game
