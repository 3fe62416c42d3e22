#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::review {

// What a successful request hands to the launch.
struct ReviewInfo {
    std::string token;
};

struct RequestOperation {
    bool isDone = false;
    std::optional<std::string> error;
    std::optional<ReviewInfo> info;
    bool done() const { return isDone; }  // for wait::until
};

struct LaunchOperation {
    bool isDone = false;
    std::optional<std::string> error;
    bool success = false;
    bool done() const { return isDone; }
};

// The in-app review stand-in. On a desktop the request succeeds in the next frame and the launch ends in
// the next frame with neither an error nor success ("review service not available" is logged once).
std::shared_ptr<const RequestOperation> requestReviewFlow();
std::shared_ptr<const LaunchOperation> launchReviewFlow(const ReviewInfo& info);

// Scripted outcomes for tests: each request or launch takes the next one (the desktop outcome once they
// run out), and completes in the next frame.
struct FakeOutcome {
    std::optional<std::string> error;
    bool success = false;  // launches
};
struct FakeReview {
    std::vector<FakeOutcome> requests, launches;
    std::vector<std::string> calls;  // "request", "launch" in order
};
// Installs scripted outcomes on the current engine and returns them for more and for the call log.
FakeReview& useFakeReview();

}  // namespace engine::review
