/*
 * Sends real HTTP requests to a server on the loopback address and checks results, status codes
 * and frame times. The server answers on threads of its own while the test runs frames on the main
 * thread, so a request can only finish if both make progress. The fixture registers its handlers
 * before it starts the server, and stops the server when the test is over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/headless.h"
#include "platform/net/web_request.h"
#include "platform/render/texture.h"
#include "tests/platform/net/fixture_server.h"

using namespace engine;

namespace {

const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                              0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06,
                              0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44,
                              0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60,
                              0x0c, 0x00, 0x47, 0xca, 0x07, 0xf9, 0x67, 0x59, 0x6e, 0xb7, 0x00, 0x00, 0x00,
                              0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class WebServer : public ::testing::Test {
   protected:
    void SetUp() override {
        auto& s = fixture.server;
        s.Get("/data.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"cars\": [1, 2]}", "application/json");
        });
        s.Get("/pic.png", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the image holds zero bytes, which would end a C string
            // early.
            res.set_content(std::string(reinterpret_cast<const char*>(kPng), sizeof kPng), "image/png");
        });
        s.Get("/echo-post", [](const httplib::Request&, httplib::Response& res) { res.status = 405; });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Sends back the raw body and its content type, so that a test can check both in one
            // string.
            res.set_content(req.body + "|" + req.get_header_value("Content-Type"), "text/plain");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            fixture.pause(0.3);
            res.set_content("slow", "text/plain");
        });
        s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Far longer than a test waits. The pause ends early once the server is stopping, so
            // the handler does not hold up the end of the test.
            fixture.pause(60);
            res.set_content("never", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'b'), "text/plain");
        });
        s.Get("/to-ftp",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
        s.Get("/to-data", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(fixture.url("/data.json"));
        });
        // Redirects to itself without end; the client has to give up by itself, and then reports
        // the last status, 302.
        s.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(fixture.url("/loop"));
        });
        // A fatal failure in SetUp keeps the test body from running without a server.
        ASSERT_TRUE(fixture.start());
    }

    // Runs frames of 1/60 s while real time passes, until the request is done or 5 s went by. Gives the
    // number of frames and the longest frame in milliseconds.
    std::pair<int, double> runUntilDone(Headless& h, const WebRequest& r) {
        using clock = std::chrono::steady_clock;
        // Real time bounds the wait, since the server's delays pass in real time and not in
        // frames.
        auto deadline = clock::now() + std::chrono::seconds(5);
        int frames = 0;
        double longest = 0;
        while (!r.isDone() && clock::now() < deadline) {
            auto start = clock::now();
            h.runFrames(1);
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(clock::now() - start).count());
            ++frames;
            // Lies outside the measured span, so the longest frame holds only the cost of
            // runFrames. The sleep gives the server time without a busy loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return {frames, longest};
    }

    // Outlives the requests and the engine, which are locals of the test body, and stops its
    // server in its destructor.
    FixtureServer fixture;
};

TEST_F(WebServer, GetsTextTexturesAndErrors) {
    Headless h;
    struct Case {
        const char* path;
        bool texture;
        WebOptions options;
        WebResult result;
        const char* text;
        long code;
    } cases[] = {
        {"/data.json", false, {}, WebResult::Success, "{\"cars\": [1, 2]}", 200},
        {"/pic.png", true, {}, WebResult::Success, nullptr, 200},
        {"/nothing", false, {}, WebResult::ProtocolError, nullptr, 404},
        {"/big", false, {10, 30, 1000, 3}, WebResult::DataError, nullptr, 200},
        {"/to-data", false, {}, WebResult::Success, "{\"cars\": [1, 2]}", 200},
        {"/to-ftp", false, {}, WebResult::ConnectionError, nullptr, 302},
        {"/loop", false, {}, WebResult::ConnectionError, nullptr, 302},
    };
    // One engine serves all the cases in turn. The /big body of 5000 bytes goes over its cap of
    // 1000, yet the status stays 200; the refused ftp redirect keeps its 302.
    for (auto& c : cases) {
        std::string url = fixture.url(c.path);
        WebRequest r = c.texture ? WebRequest::getTexture(url, c.options) : WebRequest::get(url, c.options);
        r.send();
        runUntilDone(h, r);
        ASSERT_TRUE(r.isDone()) << c.path;
        EXPECT_EQ(r.result(), c.result) << c.path << ": " << r.error();
        EXPECT_EQ(r.responseCode(), c.code) << c.path;
        // A null text means that the case does not check the text.
        if (c.text) {
            EXPECT_EQ(r.text(), c.text) << c.path;
        }
        if (c.texture) {
            ASSERT_TRUE(r.texture());
            EXPECT_EQ(r.texture()->width(), 2);
        }
    }
}

TEST_F(WebServer, PostsFieldsInOrder) {
    Headless h;
    WebRequest r = WebRequest::postForm(fixture.url("/echo"), {{"z", "last first"}, {"a", "&="}});
    r.send();
    runUntilDone(h, r);
    EXPECT_EQ(r.result(), WebResult::Success);
    // The fields keep their order, z before a. The space turns into +, and & and = inside a value
    // are escaped so that they don't split it.
    EXPECT_EQ(r.text(), "z=last+first&a=%26%3D|application/x-www-form-urlencoded");
}

TEST_F(WebServer, SlowAndHangingRepliesNeverHoldUpFrames) {
    Headless h;
    WebRequest slow = WebRequest::get(fixture.url("/slow"));
    WebOptions quick;
    quick.totalTimeout = 0.5;
    WebRequest hang = WebRequest::get(fixture.url("/hang"), quick);
    slow.send();
    hang.send();
    // Both requests are under way during this loop, so the second loop only has to cover what is
    // left of the hanging one.
    auto [slowFrames, slowLongest] = runUntilDone(h, slow);
    EXPECT_EQ(slow.text(), "slow");
    auto [hangFrames, hangLongest] = runUntilDone(h, hang);
    EXPECT_EQ(hang.result(), WebResult::ConnectionError);
    EXPECT_EQ(hang.error(), "timed out");
    // Frames kept coming while the server took its time, and none of them waited for it.
    EXPECT_GT(slowFrames + hangFrames, 20);
    // A frame that blocked on /slow would take about 300 ms, and one that blocked on /hang longer
    // still, so 50 ms separates these from ordinary frames.
    EXPECT_LT(std::max(slowLongest, hangLongest), 50.0);
}

}  // namespace
