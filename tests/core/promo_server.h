#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/headless.h"

namespace coretest {

// Runs frames (1/60 s of game time each, with a short real pause so the network moves on) until done()
// holds; false when it still does not after wallSeconds of real time.
inline bool runFramesUntil(engine::Headless& h, const std::function<bool()>& done, double wallSeconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        h.runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// An HTTP server on 127.0.0.1 at a free port, on its own thread, answering GET and POST from a map of
// path to reply (404 for any other path) and counting requests per path. Slow replies sleep in small steps
// and give up when the server stops, so stop() never hangs.
class PromoServer {
   public:
    struct Reply {
        int status = 200;
        std::string body;
        double delay = 0;                          // seconds before answering
        size_t truncateAfter = std::string::npos;  // sends only this many bytes of the declared body
    };
    struct Received {
        std::string method;
        std::string target;  // path and query
        std::string body;
        std::string contentType;
    };

    PromoServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    }
    ~PromoServer() { stop(); }

    bool start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        return waitRunning();
    }
    void stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            waitRunning();
            server_.stop();
            thread_.join();
        }
    }

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    void set(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void remove(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_.erase(path);
    }
    int count(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    std::vector<Received> received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    void clearReceived() {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.clear();
        counts_.clear();
    }

   private:
    bool waitRunning() {
        for (int i = 0; i < 1000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return server_.is_running();
    }
    void pause(double seconds) const {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void answer(const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        bool known = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++counts_[req.path];
            received_.push_back({req.method, req.target, req.body, req.get_header_value("Content-Type")});
            auto it = replies_.find(req.path);
            if (it != replies_.end()) {
                reply = it->second;
                known = true;
            }
        }
        if (!known) {
            res.status = 404;
            return;
        }
        if (reply.delay > 0) pause(reply.delay);
        res.status = reply.status;
        if (reply.truncateAfter == std::string::npos) {
            res.set_content(reply.body, "application/octet-stream");
            return;
        }
        std::string sent = reply.body.substr(0, reply.truncateAfter);
        res.set_content_provider(reply.body.size(), "application/octet-stream",
                                 [sent](size_t, size_t, httplib::DataSink& sink) {
                                     sink.write(sent.data(), sent.size());
                                     return false;  // closes the connection early
                                 });
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> counts_;
    std::vector<Received> received_;
};

}  // namespace coretest
