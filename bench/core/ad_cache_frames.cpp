// Plays two launches of the top-strip cache against a scripted server whose configuration names
// --units units (default 10,000) from one list of as many ids, and prints the longest frame of each.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/app/App.h"
#include "core/app/CoreRegistry.h"
#include "core/data/MgrData.h"
#include "platform/data/resources.h"
#include "platform/device/device.h"
#include "platform/engine/headless.h"
#include "platform/net/fake_transport.h"
#include "platform/net/web_core.h"
#include "platform/scene/world.h"

namespace {

constexpr int32_t kOwnAppId = 1001;
const std::string kHost = "https://promo.example";

// Builds the JSON the scripted server hands out: the own app's entry, which lists all the ids,
// then one entry per id. With units = 2 the ids are 100000 and 100001. Entries in list begin with
// a comma because they follow the own entry.
std::string topConfig(int units) {
    std::string ids, list;
    for (int i = 0; i < units; ++i) {
        // Counting from 100000 keeps the ids clear of kOwnAppId and, up to 900,000 units, all six
        // digits long.
        const std::string id = std::to_string(100000 + i);
        ids += (i ? "," : "") + id;
        list += ",{\"AppID\":" + id + ",\"Version\":1,\"iconName\":\"t" + id + "\"}";
    }
    return "{\"Type\":0,\"ADUnitMessages\":[{\"AppID\":" + std::to_string(kOwnAppId) +
           ",\"Version\":1,\"iconName\":\"own\",\"GoogleSmartAdList\":[" + ids + "]}" + list + "]}";
}

struct LaunchFigures {
    int frames = 0;
    double startMs = 0;  // the first frame: the root's start-up, before the sync
    double longestMs = 0;
    int longestFrame = 0;
    int over8Ms = 0;  // later frames over 8 ms
    double totalSeconds = 0;
    size_t requests = 0;
};

// Runs one launch on a new headless engine and times it frame by frame. The device facts, the
// scripted replies and the template's fields are all set before App::Instance() is asked for.
LaunchFigures launch(const std::string& dir, const std::string& config) {
    engine::EngineOptions options;
    options.device.persistentDir = dir;
    options.seed = 7;
    engine::Headless h(options);
    engine::log::setEcho(false);
    game::registerCoreTypes();
    game::App::FirstRun = false;
    engine::DeviceFacts facts = engine::Device::facts();
    facts.reachability = engine::Reachability::LocalNetwork;
    engine::Device::setFacts(facts);

    engine::net::FakeTransport& fake = engine::net::useFakeTransport();
    fake.reply(kHost + "/adtop/AdTopConfig.json", engine::net::FakeReply::ok(config));
    // Any texture path gets the same three-byte body, so it isn't a real picture.
    fake.replyPrefix(kHost + "/adtop/Texture/", engine::net::FakeReply::ok("png"));

    if (engine::SceneObject* proto = engine::ResourceStore::current().loadTemplate("App"))
        if (game::App* app = proto->get<game::App>()) {
            // Changes the loaded "App" template itself, then turns caching on in those of its
            // direct children that hold a MgrData.
            app->_AppID = kOwnAppId;
            app->_ExportType = game::ExportType::GoogleFree;
            app->_AdHostGoogle = kHost;
            for (engine::Transform* child : proto->transform().children())
                if (game::MgrData* d = child->object().get<game::MgrData>()) d->isCachaAD = true;
        }
    LaunchFigures out;
    if (!game::App::Instance() || !game::App::Data()) {
        std::fprintf(stderr, "ad_cache_frames: no App root\n");
        std::exit(1);
    }
    const auto begin = std::chrono::steady_clock::now();
    // Runs three frames at least, so that IsCaching() being false before the sync begins doesn't
    // end the measurement.
    do {
        const auto start = std::chrono::steady_clock::now();
        h.runFrames(1);
        // Taken before the bookkeeping and clearLogs(), which therefore count towards totalSeconds
        // but not towards a frame's own time.
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (out.frames == 0) {
            out.startMs = took.count();
        } else {
            if (took.count() > 8) ++out.over8Ms;
            if (took.count() > out.longestMs) {
                out.longestMs = took.count();
                // frames hasn't been increased yet, so this is an index from 0, where 0 is the
                // start-up frame.
                out.longestFrame = out.frames;
            }
        }
        ++out.frames;
        h.clearLogs();
    } while (out.frames < 3 || game::App::Data()->IsCaching());
    out.totalSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Read before the quit and its extra frame, which stay out of the figures.
    out.requests = fake.requests().size();
    h.quit();
    h.runFrames(1);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int units = 10000;
    // Stopping one short of argc ensures that a value follows the option. If --units is repeated,
    // the last one counts.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--units") == 0) units = std::atoi(argv[i + 1]);
    // The process id gives runs going on at the same time a folder each; a leftover with the same
    // name is removed before use.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("ad_cache_frames_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string config = topConfig(units);
    std::printf("configuration: %d ids x %d units, %zu bytes\n", units, units, config.size());
    const char* names[] = {"first launch (empty cache)", "second launch (all cached)"};
    int status = 0;
    // Both launches share the folder and the configuration, so the second starts from what the
    // first stored.
    for (const char* name : names) {
        LaunchFigures f = launch(dir, config);
        std::printf(
            "%s: %d frames, start-up frame %.2f ms, longest later frame %.2f ms (frame %d), %d frames over "
            "8 ms, %.2f s in all, %zu requests\n",
            name, f.frames, f.startMs, f.longestMs, f.longestFrame, f.over8Ms, f.totalSeconds, f.requests);
        // A launch without a single request never reached the server, so its times say nothing
        // about the cache and the program exits with 1.
        if (f.requests == 0) status = 1;
    }
    std::filesystem::remove_all(dir);
    return status;
}
