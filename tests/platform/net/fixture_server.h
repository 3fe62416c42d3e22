#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// An HTTP server on 127.0.0.1 at a free port, on its own thread. Handlers that hang wait on stopping(),
// so stop() and the join never hang.
class FixtureServer {
   public:
    httplib::Server server;

    ~FixtureServer() { stop(); }

    bool start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return server.is_running();
    }
    void stop() {
        stopping_ = true;
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    bool stopping() const { return stopping_; }
    // Sleeps up to seconds, less when the server stops.
    void pause(double seconds) const {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

   private:
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};
