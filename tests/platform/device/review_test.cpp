/*
 * Drives the two-step review flow, request then launch, from a routine and compares what it wrote
 * down. One test scripts the outcomes through a fake service, and the other uses the service a
 * Headless has by default. Nothing completes at once: the routine waits on each step, so the tests
 * must run frames before reading the log.
 */
#include <gtest/gtest.h>

#include "platform/device/review_service.h"
#include "platform/engine/headless.h"

using namespace engine;

namespace {

// An empty component, needed because startRoutine is called on a component.
class Prompt : public ComponentT<Prompt> {};

// Asks for a review the way the rate prompts do and writes down what came back.
Routine askForReview(std::vector<std::string>* log) {
    auto request = review::requestReviewFlow();
    co_await wait::until(request);
    if (request->error) {
        log->push_back("request error: " + *request->error);
        // A failed request ends the routine here, so launch is never called and the fake's calls
        // hold "request" alone.
        co_return;
    }
    // The frame number shows when the wait ended; the tests expect frame 1, the first one run.
    log->push_back("request ok at " + std::to_string(Time::frameCount()));
    auto launch = review::launchReviewFlow(*request->info);
    co_await wait::until(launch);
    if (launch->error)
        log->push_back("launch error: " + *launch->error);
    else
        log->push_back(launch->success ? "launch success" : "launch ended");
}

TEST(Review, FakeSequencesDriveARoutine) {
    struct Case {
        const char* name;
        // Scripted outcomes, one entry per expected call. {"quota"} is an error, {nullopt, true}
        // is a success, and {} is neither, which the routine logs as "launch ended".
        std::vector<review::FakeOutcome> requests, launches;
        std::vector<std::string> heard;
        // Calls the fake should have seen, which tells a launch that was skipped from one that
        // failed.
        std::vector<std::string> calls;
    } cases[] = {
        {"request error", {{"quota"}}, {}, {"request error: quota"}, {"request"}},
        {"launch success",
         {{}},
         {{std::nullopt, true}},
         {"request ok at 1", "launch success"},
         {"request", "launch"}},
        {"neither", {{}}, {{}}, {"request ok at 1", "launch ended"}, {"request", "launch"}},
        {"launch error",
         {{}},
         {{"closed"}},
         {"request ok at 1", "launch error: closed"},
         {"request", "launch"}},
    };
    for (auto& c : cases) {
        Headless h;
        auto& fake = review::useFakeReview();
        fake.requests = c.requests;
        fake.launches = c.launches;
        std::vector<std::string> heard;
        createObject("Rate")->add<Prompt>()->startRoutine(askForReview(&heard));
        // Enough frames for both waits to finish; the routine writes to heard, so it has to be
        // done before that vector goes away.
        h.runFrames(4);
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(fake.calls, c.calls) << c.name;
    }
}

TEST(Review, TheDesktopStandInSucceedsThenEndsQuietly) {
    Headless h;
    std::vector<std::string> heard;
    createObject("Rate")->add<Prompt>()->startRoutine(askForReview(&heard));
    // Starting the routine logs nothing by itself; the first entry needs a frame.
    EXPECT_TRUE(heard.empty());
    h.runFrames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"request ok at 1", "launch ended"}));
    review::requestReviewFlow();
    // The routine made one request and the line above another, yet the message is logged once.
    EXPECT_EQ(h.capture().count(log::Kind::Info, "review service not available"), 1);
}

}  // namespace
