// Soak runs of the whole game, headless at 1280 x 720 with the promotion fixtures served locally, writing
// JSON figures to stdout (or --out FILE).
//   visit_soak [--touches N] [--changes N] [--seed S] [--frames-per-touch F] [--touches-per-visit T]
//              [--check] [--out FILE]
// --touches: seeded random touches in rounds over six scenes, each loaded directly first; a requested quit
// starts a new engine on the same folder. --changes: scene changes through the loader in the menu cycle.
// Exits 1 on a failure (an error line outside the allow-list, a change that never arrives, a change in
// the kept objects); goals missed are reported in the figures only.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/prepare_game.h"
#include "app/startup.h"
#include "bench/support/memory_use.h"
#include "core/app/App.h"
#include "core/scenes/FadeScene.h"
#include "core/scenes/MgrLevel.h"
#include "core/ui/ConfirmView.h"
#include "core/ui/QuitApp.h"
#include "menus/parents/NumLockView.h"
#include "menus/parents/ParentInterface.h"
#include "menus/parents/PrivacyView.h"
#include "menus/rate/AppleRateView.h"
#include "platform/base/log.h"
#include "platform/data/resources.h"
#include "platform/data/scenes.h"
#include "platform/device/url_opener.h"
#include "platform/engine/headless.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/ui/event_camera.h"
#include "promo/AdView.h"
#include "tests/core/promo_server.h"
#include "tests/support/LiveCounts.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kDt = 1.0 / 60;
using game::SceneLoadMode;
using testsupport::LiveCounts;

// Error lines the run tolerates, each a handled case the game reports as an error: the developer row's
// quick-test button in a scene without a quick test, and a garage room slide started while one still runs
// (random drags and taps start them back to back; the old slide goes on and nothing is lost).
const std::vector<std::string> kAllowedErrors = {"该场景没有快速测试脚本", "换房间没结束就开始了下一次"};

// Matches by substring, so an entry tolerates every line that contains it, whatever the game
// writes around it. A new entry should be long enough not to cover unrelated errors.
bool allowed(const std::string& line) {
    return std::any_of(kAllowedErrors.begin(), kAllowedErrors.end(),
                       [&](const std::string& part) { return line.find(part) != std::string::npos; });
}

// A file that cannot be opened gives an empty string rather than an error. Binary mode keeps the
// bytes as they are, which the picture fixtures need.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string jsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Holds the six characters of one escape and the terminating zero.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Writes seconds with three decimals, so a third of a second is 0.333.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// The longest stretch (real seconds stepped) a condition held, and the scene where it began.
struct Span {
    Span(const char* n, double g) : name(n), goal(g) {}
    const char* name;
    double goal;
    // The current stretch and the longest one, both in seconds. A current of 0 means the condition
    // did not hold at the last step.
    double current = 0, longest = 0;
    std::string startScene, longestScene;

    // Must be called once per frame, since each call with the condition on stands for 1/60 s: 900
    // calls in a row make 15 s. One call with it off ends the stretch, so two stretches of 8 s
    // count as 8 and not 16.
    void step(bool on, const std::string& scene) {
        if (!on) {
            current = 0;
            return;
        }
        // Taken only at the first step of a stretch, so a stretch that runs on through a scene
        // change is still reported under the scene where it began.
        if (current == 0) startScene = scene;
        current += kDt;
        if (current > longest) {
            longest = current;
            longestScene = startScene;
        }
    }
    std::string json() const {
        return "{\"longest_seconds\": " + num(longest) + ", \"goal_seconds\": " + num(goal) +
               ", \"met\": " + (longest <= goal ? "true" : "false") +
               ", \"scene\": " + jsonText(longestScene) + "}";
    }
};

struct Options {
    int touches = 0;
    int changes = 0;
    // Seeds the random touches directly and, with the number of restarts added, each engine.
    uint64_t seed = 1;
    int framesPerTouch = 1;
    // The parser refuses 0 here, because the touch loop would then load scene after scene without
    // making a touch.
    int touchesPerVisit = 50;
    bool check = false;
    bool pixels = true;  // the offscreen software backend; off: the recording backend
    std::string out;
};

// The game scenes (those of the build list that are neither start-up scenes nor developer ones).
std::set<std::string> gameScenes() {
    // The developer list is searched as plain text and not parsed. The quotes around the name make
    // it a whole-word match, so a listed "title2" does not exclude "title".
    const std::string dev = readFile(std::string(VISIT_CONTENT_DIR) + "/project/dev_scenes.json");
    std::set<std::string> out;
    for (int i = 0; i < engine::Scenes::count(); ++i) {
        const std::string name = engine::Scenes::nameAt(i);
        if (name == "boot" || name == game::MgrLevel::kLoadingScene) continue;
        if (dev.find("\"" + name + "\"") != std::string::npos) continue;
        out.insert(name);
    }
    return out;
}

// The kept objects that must outlive every change: the root and its managers, the fade, the gesture object
// and the console, by instance.
std::vector<std::pair<std::string, int64_t>> persistentSet() {
    // Pairs of name and instance id: an object destroyed and made again under the same name has a
    // new id and so counts as changed. The caller compares whole lists, so the order in which
    // objects are added here is part of the comparison.
    std::vector<std::pair<std::string, int64_t>> out;
    if (game::App* app = game::App::Instance()) {
        out.emplace_back(app->object().name(), app->object().instanceId());
        for (engine::Transform* child : app->object().transform().children())
            out.emplace_back(child->object().name(), child->object().instanceId());
    }
    // An object that is not found is left out instead of reported. It still shows up later,
    // because a list that gets shorter or longer differs from the first one.
    for (const char* name : {"Fade Scene", "DebugConsole(Clone)"})
        if (engine::SceneObject* o = engine::findByName(name)) out.emplace_back(o->name(), o->instanceId());
    if (auto* g = engine::World::current().findFirst<engine::GestureRecognizer>(true))
        out.emplace_back(g->object().name(), g->object().instanceId());
    return out;
}

// Drives one engine at a time and gathers figures that outlive it. The order of calls is setUp,
// runTouches, saveTouchSpans, runChanges, saveChangeSpans, json; either run may be left out. All
// stepping goes through frame(), which also measures, reads the logs and replaces the engine after
// a quit, so host_ may be a different engine after any call that steps frames. Failures collect in
// failures_ and end the loops.
class Soak {
   public:
    explicit Soak(const Options& o) : opt_(o), rng_(o.seed) {}
    ~Soak() { stop(); }

    // Serves the fixtures under the paths the game asks for, copies the read-only data and starts
    // the first engine. Server and folders are made once and shared by every later engine, while
    // start() runs again for each new one.
    bool setUp() {
        server_.set("/ad2/AdConfig.json", {200, fixture("AdConfig.json")});
        server_.set("/adtop/AdTopConfig.json", {200, fixture("AdTopConfig.json")});
        const std::string png = fixture("picture.png"), jpg = fixture("picture.jpg");
        for (const char* name : {"icon12.png", "icon13.png", "title12_en.png", "title12_cn.png",
                                 "title13_en.png", "title13_cn.png", "x.png"})
            server_.set(std::string("/ad2/Texture/") + name, {200, png});
        for (const char* name : {"poster12.jpg", "poster13.jpg"})
            server_.set(std::string("/ad2/Texture/") + name, {200, jpg});
        for (const char* name : {"top1001.png", "top12.png", "top13.png", "top14.png"})
            server_.set(std::string("/adtop/Texture/") + name, {200, png});
        if (!server_.start()) return fail("the fixture server did not start");
        // A copy of the shipped read-only data, so the developer tools may write their tuning files.
        std::error_code ec;
        std::filesystem::copy(VISIT_DATA_DIR, readOnly_.path(), std::filesystem::copy_options::recursive, ec);
        if (ec) return fail("could not copy the read-only data: " + ec.message());
        return start();
    }

    // A new engine on the same folder, from "boot".
    bool start() {
        // The old engine has to be gone before the next is built, since the code reaches the
        // engine through globals such as World::current() and App::Level().
        stop();
        app::Options ao;
        ao.headless = true;
        // Each quit shifts the seed by one: with --seed 1 the first engine gets 1 and the engine
        // after one quit gets 2. The whole run stays repeatable, yet a restarted game does not
        // replay the same random course.
        ao.seed = opt_.seed + static_cast<uint64_t>(restarts_);
        ao.seedGiven = true;
        ao.width = kWidth;
        ao.height = kHeight;
        engine::EngineOptions eo = app::engineOptions(ao, true);
        // Replaces the language that engineOptions filled in with the default of DeviceFacts.
        eo.device.language = engine::DeviceFacts{}.language;
        // The same folder for every engine of the run, so a restarted game meets what the earlier
        // one saved.
        eo.device.persistentDir = dir_.path();
        eo.device.readOnlyDir = readOnly_.path();
        host_ = std::make_unique<engine::Headless>(eo);
        engine::log::setEcho(false);
        if (opt_.pixels && !engine::RenderSystem::current().useOffscreenBackend(kWidth, kHeight))
            return fail("no offscreen backend");
        app::prepareGame(testsupport::contentRoots());
        // The address is set on the App template, after prepareGame and before startGame, so that
        // the game starts with the fixture server as its promotion host.
        if (engine::SceneObject* proto = engine::ResourceStore::current().loadTemplate("App"))
            if (game::App* a = proto->get<game::App>()) a->_AdHostGoogle = server_.origin();
        // Added before startGame so that the loads of the boot sequence are seen too. The callback
        // captures this, and stop() removes it with the token.
        loadedToken_ = engine::Scenes::loaded().add(
            [this](const engine::Scene& s, engine::LoadMode) { onLoaded(s.name()); });
        if (!app::startGame(ao)) return fail("the game did not start");
        // The level manager can be observed only once the game has started. A refused load is
        // noted with its frame, which measure() uses to excuse the quit handler for a moment.
        if (game::MgrLevel* level = game::App::Level())
            level->SetLoadObserver([this](const game::MgrLevel::LoadCall& c) {
                if (!c.accepted) lastRefusedFrame_ = frames_;
            });
        // Filled once, by the first engine, and reused after restarts.
        if (gameScenes_.empty()) gameScenes_ = gameScenes();
        return true;
    }

    // Takes down the engine in an order that loses nothing: the remaining log lines and the count
    // of opened addresses are read while the engine still exists, the callbacks that capture this
    // are removed, and only then is the engine destroyed and the game's roots reset. Does nothing
    // when no engine runs, so start() and the destructor can call it at any time.
    void stop() {
        if (!host_) return;
        scanLogs();
        if (game::MgrLevel* level = game::App::Level()) level->SetLoadObserver({});
        engine::Scenes::loaded().remove(loadedToken_);
        // Added up here because the list is read from the running engine. touchesJson() adds the
        // current engine's own count to this sum.
        opened_ += engine::device::openedUrls().size();
        host_.reset();
        app::resetGameRoots();
    }

    // Goes round the six scenes, loading each directly and then making touchesPerVisit touches,
    // wherever those lead. The default 10000 touches at 50 a visit make 200 visits: 33 full rounds
    // and two visits of a 34th. Returns 1 as soon as a failure is recorded.
    int runTouches(int touches) {
        const std::vector<std::string> rounds = {"logo",           "title",      "selectcarnew2",
                                                 "selectscenenew", "level_flat", "level_hills"};
        const auto began = std::chrono::steady_clock::now();
        if (!waitSettled(30)) return 1;
        int done = 0, visit = 0;
        while (done < touches && failures_.empty()) {
            const std::string& scene = rounds[static_cast<size_t>(visit) % rounds.size()];
            // Visits 0 to 5 are round 0, visits 6 to 11 round 1. Round 0 is the baseline that the
            // later rounds are compared with.
            round_ = visit / static_cast<int>(rounds.size());
            ++visit;
            if (!loadDirect(scene)) break;
            for (int i = 0; i < opt_.touchesPerVisit && done < touches && failures_.empty(); ++i, ++done) {
                touch();
                for (int f = 0; f < opt_.framesPerTouch; ++f) frame();
                // Progress goes to stderr, because stdout may carry the JSON.
                if ((done + 1) % 1000 == 0) std::fprintf(stderr, "visit_soak: %d touches\n", done + 1);
            }
        }
        touchWall_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        touchCount_ = done;
        touchVisits_ = visit;
        // Counts from the start of the process, the wait for boot included. The changes run
        // subtracts its starting value instead, as frames_ is never set back.
        touchFrames_ = frames_;
        return failures_.empty() ? 0 : 1;
    }

    // Runs the scene cycle through the loader and takes one record per change, once the loader is
    // free again. The touch figures have to be saved before this call, because it resets the
    // meters.
    int runChanges(int changes) {
        changesMode_ = true;
        resetMeters();
        // Reserved, so the run's own records stay out of the heap figures.
        changeRecords_.reserve(static_cast<size_t>(std::max(changes, 0)));
        if (touchCount_ > 0 && !start()) return 1;  // a fresh engine: the touches may have left a pop-up open
        const auto began = std::chrono::steady_clock::now();
        const int64_t framesBefore = frames_;
        if (!waitSettled(30)) return 1;
        // One scene appears twice, reached from title and from level_flat. Records therefore carry
        // the position in the cycle as well as the scene name.
        const std::vector<std::string> cycle = {"title", "selectcarnew2", "selectscenenew", "level_flat",
                                                "selectcarnew2"};
        // From wherever the game is, to the first scene of the cycle.
        for (int change = 0; change < changes && failures_.empty(); ++change) {
            const std::string& next = cycle[static_cast<size_t>(change) % cycle.size()];
            for (int f = 0; f < 30; ++f) frame();  // 0.5 s after the last arrival
            // Taken before the first request, so time spent on refusals counts towards the seconds
            // of the change.
            const double requested = gameTime();
            // One budget of 1800 frames covers refusal, arrival and settling together: a change
            // refused for 600 frames has 1200 left to arrive.
            const int64_t start = frames_;
            while (!level() ||
                   !level()->LoadScene(next, 0, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true)) {
                frame();
                if (frames_ - start > 30 * 60) {
                    fail("the loader refused " + next + " for 30 s");
                    return 1;
                }
            }
            // Set only after the loader has accepted and before the next frame. Set earlier, a
            // load of the same scene that was still under way could be taken for this change.
            pendingChange_ = next;
            // onLoaded() writes the game time here, and any value from 0 up ends the loop below.
            arrivedAt_ = -1;
            while (arrivedAt_ < 0 && failures_.empty()) {
                frame();
                if (frames_ - start > 30 * 60) {
                    fail("change " + std::to_string(change) + " to " + next + " did not arrive in 30 s");
                    return 1;
                }
            }
            // Settled: the loader free again.
            while (level() && level()->isLoading && frames_ - start < 30 * 60) frame();
            ChangeRecord r;
            r.scene = next;
            r.position = change % static_cast<int>(cycle.size());
            r.seconds = arrivedAt_ - requested;
            // The heap is trimmed and read before persistentSet() builds its list, so that this
            // list stays out of the figure.
            benchsupport::trimHeap();
            r.heap = benchsupport::heapBytes();
            r.resident = benchsupport::residentBytes();
            r.counts = testsupport::liveCounts();
            const auto kept = persistentSet();
            // The first change sets the reference and every later one must match it exactly, in
            // names, ids and order. It is taken from the engine of this run, as ids from the
            // engine of the touches run would not be comparable.
            if (persistent_.empty())
                persistent_ = kept;
            else if (kept != persistent_)
                fail("the kept objects changed at change " + std::to_string(change) + " (" + next + ")");
            changeRecords_.push_back(r);
            if ((change + 1) % 50 == 0) std::fprintf(stderr, "visit_soak: %d changes\n", change + 1);
        }
        changeWall_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        changeFrames_ = frames_ - framesBefore;
        return failures_.empty() ? 0 : 1;
    }

    // A section appears only if its run has results, while the list of failures is always written,
    // empty or not. Each part brings its own leading comma, which works because the seed always
    // comes first.
    std::string json() const {
        std::string j = "{\n  \"seed\": " + std::to_string(opt_.seed);
        if (touchCount_ > 0) j += ",\n  \"touches\": " + touchesJson();
        if (!changeRecords_.empty()) j += ",\n  \"changes\": " + changesJson();
        j += ",\n  \"failures\": [";
        for (size_t i = 0; i < failures_.size(); ++i) j += (i ? ", " : "") + jsonText(failures_[i]);
        j += "]\n}\n";
        return j;
    }
    bool failed() const { return !failures_.empty(); }

   private:
    // The state at one settled arrival of the touches run, tagged with the round in which it
    // happened.
    struct Arrival {
        std::string scene;
        int round = 0;
        LiveCounts counts;
        long resident = 0;
    };
    struct ChangeRecord {
        std::string scene;
        int position = 0;
        double seconds = 0;
        long heap = 0, resident = 0;
        LiveCounts counts;
    };

    static std::string fixture(const std::string& name) {
        return readFile(std::string(VISIT_FIXTURES_DIR) + "/" + name);
    }
    // Records the reason and returns false, so that callers can write return fail(...). The touch
    // and change loops stop at the first entry.
    bool fail(const std::string& why) {
        failures_.push_back(why);
        return false;
    }
    static game::MgrLevel* level() { return game::App::Level(); }
    static double gameTime() { return engine::Time::now(); }

    // Called by the engine for every loaded scene. The loading scene and boot are skipped, as they
    // are stops on the way and not arrivals. The touches run picks up pendingArrival_ later, in
    // measure(), while the changes run waits for arrivedAt_.
    void onLoaded(const std::string& name) {
        if (name == game::MgrLevel::kLoadingScene || name == "boot") return;
        pendingArrival_ = name;
        if (name == pendingChange_) {
            arrivedAt_ = gameTime();
            pendingChange_.clear();
        }
    }

    // Waits for the loader to be free and the scene to hold still (the boot sequence runs to the logo).
    bool waitSettled(double seconds) {
        const int64_t start = frames_;
        while (frames_ - start < static_cast<int64_t>(seconds * 60)) {
            frame();
            if (level() && !level()->isLoading && engine::Scenes::activeSceneName() != "boot") return true;
        }
        return fail("the game did not settle after " + num(seconds) + " s");
    }

    // Repeats the request once per frame until the loader takes it, for up to 30 s. level() is
    // asked again each time because a quit during a frame replaces the game. A true result means
    // accepted, not arrived: the touches that follow may fall into the load, and that is part of
    // the soak.
    bool loadDirect(const std::string& scene) {
        const int64_t start = frames_;
        while (!level() || !level()->LoadScene(scene, 0, SceneLoadMode::Default)) {
            frame();
            if (frames_ - start > 30 * 60) return fail("the loader refused " + scene + " for 30 s");
        }
        return true;
    }

    void frame() {
        // Exactly one engine frame per call, which is what lets the spans and the limits count
        // frames as sixtieths of a second.
        host_->runFrames(1);
        ++frames_;
        measure();
        scanLogs();
        // Checked last, after this frame has been measured and its log read. Only restarts made
        // here raise restarts_. A start that does not succeed has already been recorded by fail(),
        // so its result is not needed.
        if (engine::quitRequested()) {
            ++restarts_;
            start();
        }
    }

    // Feeds each span with one condition per frame, then records an arrival if one has settled.
    // Conditions with a legitimate cause are excused here, so that a span measures only states
    // nobody asked for.
    void measure() {
        const std::string scene = engine::Scenes::activeSceneName();
        game::MgrLevel* lv = level();
        const bool busy = lv && lv->isLoading;
        loaderBusy_.step(busy, scene);
        game::FadeScene* fade = game::FadeScene::Current();
        fadeOpaque_.step(fade && fade->color.a >= 1, scene);
        const std::vector<engine::ui::EventCamera*> cameras = engine::ui::EventCamera::list();
        // The test for an empty list is needed because none_of is true for no cameras at all,
        // which would count a scene without event cameras as switched off.
        uiOff_.step(!cameras.empty() && std::none_of(cameras.begin(), cameras.end(),
                                                     [](engine::ui::EventCamera* c) { return c->useTouch; }),
                    scene);
        // These views may hold the time scale at 0 while they are open, so stopped time counts
        // only without them.
        const bool pausing = engine::findFirst<game::ConfirmView>() ||
                             engine::findFirst<game::PrivacyView>() ||
                             engine::findFirst<game::AppleRateView>();
        timeStopped_.step(engine::Time::timeScale() == 0 && !pausing, scene);
        engine::GestureRecognizer* g = engine::findFirst<engine::GestureRecognizer>();
        const bool gesturesOn = g && g->isActiveAndEnabled();
        // While one of these views is present, gestures that are off are expected.
        const bool ownsGestures = engine::findFirst<game::AdView>() ||
                                  engine::findFirst<game::ParentInterface>() ||
                                  engine::findFirst<game::NumLockView>();
        gesturesOff_.step(!gesturesOn && !ownsGestures, scene);
        game::QuitApp* quit = engine::findFirst<game::QuitApp>();
        // A refused load also counts as changing for the next two measurements: one noted at frame
        // 500 excuses frames 501 and 502.
        const bool changing = busy || frames_ - lastRefusedFrame_ <= 2;
        // Only game scenes are held to this, so start-up and developer scenes never add to the
        // span.
        quitOff_.step(gameScenes_.count(scene) && !(quit && quit->isActiveAndEnabled()) && !changing, scene);

        // An arrival counts once the loader is free and the loaded scene is the active one, so
        // half-loaded states stay out of the counts. If another scene loads before that, it
        // replaces the pending name and the first one is not recorded. Scenes that the touches
        // open themselves are recorded like those of the rounds.
        if (!changesMode_ && !pendingArrival_.empty() && !busy && scene == pendingArrival_) {
            Arrival a;
            a.scene = scene;
            a.round = round_;
            a.counts = testsupport::liveCounts();
            a.resident = benchsupport::residentBytes();
            arrivals_.push_back(a);
            pendingArrival_.clear();
        }
    }

    void scanLogs() {
        if (!host_) return;
        for (const engine::log::Entry& e : host_->logs()) {
            if (e.kind != engine::log::Kind::Error) continue;
            ++errorLines_;
            // The insert succeeds only for a text not seen before, so an error repeated every
            // frame makes a single failure.
            if (!allowed(e.text) && errorsSeen_.insert(e.text).second)
                fail("error line: " + e.text + " (in " + engine::Scenes::activeSceneName() + ")");
        }
        // Without this the same entries would be read and counted again at the next frame.
        host_->clearLogs();
    }

    void resetMeters() {
        for (Span* s : spans()) s->current = s->longest = 0;
    }
    // The one list of meters, used for resetting and saving. A new span must be added here and in
    // the const version below.
    std::vector<Span*> spans() {
        return {&loaderBusy_, &fadeOpaque_, &uiOff_, &timeStopped_, &gesturesOff_, &quitOff_};
    }
    std::vector<const Span*> spans() const {
        return {&loaderBusy_, &fadeOpaque_, &uiOff_, &timeStopped_, &gesturesOff_, &quitOff_};
    }
    std::string spansJson(const std::vector<Span>& saved) const {
        std::string j = "{";
        for (size_t i = 0; i < saved.size(); ++i)
            j += std::string(i ? ", " : "") + "\"" + saved[i].name + "\": " + saved[i].json();
        return j + "}";
    }

    // Touches ---------------------------------------------------------------------------------------------

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // The values in braces are evaluated from left to right, so x is always drawn before y. As
    // function arguments their order would be open, and the same seed could give other points.
    engine::Vec2 anywhere() { return {uniform(0, kWidth - 1), uniform(0, kHeight - 1)}; }

    // The screen point of a random active collider's centre through the camera that takes its input (or
    // the main camera); anywhere when none is on the screen.
    engine::Vec2 onACollider() {
        // Draws up to ten colliders, with repeats possible, and takes the first whose centre lies
        // on the screen. Each try uses one random number, so the scene's content also shapes the
        // random course that follows.
        std::vector<engine::Collider*> colliders = engine::World::current().findAll<engine::Collider>();
        std::erase_if(colliders, [](engine::Collider* c) { return !c->isActiveAndEnabled(); });
        for (int attempt = 0; attempt < 10 && !colliders.empty(); ++attempt) {
            engine::Collider* c =
                colliders[static_cast<size_t>(between(0, static_cast<int>(colliders.size()) - 1))];
            // The layer as a mask bit: layer 5 gives 32. A camera qualifies only if it both takes
            // input from that layer and draws it.
            const uint32_t bit = 1u << c->object().layer();
            engine::Camera* camera = nullptr;
            for (engine::ui::EventCamera* ec : engine::ui::EventCamera::list())
                if (engine::Camera* cam = ec->camera();
                    cam && (ec->eventMask & bit) && (static_cast<uint32_t>(cam->cullingMask) & bit)) {
                    camera = cam;
                    break;
                }
            if (!camera) camera = engine::Camera::main();
            if (!camera) continue;
            const engine::Vec3 p = camera->worldToScreenPoint(c->bounds().center);
            if (p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) {
                ++colliderTaps_;
                return {p.x, p.y};
            }
        }
        return anywhere();
    }

    // One random gesture out of 100 draws: 0 to 29 tap a collider, 30 to 59 tap anywhere, 60 to 84
    // drag, 85 to 94 use two or three fingers and 95 to 99 press Back. Frames run between press
    // and release so that the game sees both. A quit in one of them replaces host_, and the rest
    // of the gesture then goes to the new engine, so keep no reference to the old one across
    // frame().
    void touch() {
        const int pick = between(0, 99);
        if (pick < 60) {
            const engine::Vec2 p = pick < 30 ? onACollider() : anywhere();
            host_->touchDown(0, p.x, p.y);
            frame();
            host_->touchUp(0, p.x, p.y);
            ++taps_;
        } else if (pick < 85) {
            const engine::Vec2 from = between(0, 1) ? onACollider() : anywhere(), to = anywhere();
            const int n = between(2, 30);
            host_->touchDown(0, from.x, from.y);
            for (int i = 1; i <= n; ++i) {
                frame();
                // Runs from 1/n to 1, so the last move lands on the target: a drag from x 100 to
                // 400 in three steps goes to 200, 300 and 400.
                const float t = static_cast<float>(i) / static_cast<float>(n);
                host_->touchMove(0, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            }
            frame();
            host_->touchUp(0, to.x, to.y);
            ++drags_;
        } else if (pick < 95) {
            const int fingers = between(2, 3);
            std::vector<engine::Vec2> at;
            for (int f = 0; f < fingers; ++f) {
                at.push_back(f == 0 ? onACollider() : anywhere());
                host_->touchDown(f, at.back().x, at.back().y);
            }
            const int held = between(1, 10);
            // The fingers jitter sideways around their starting points, and the offsets do not add
            // up. The first move has i at 0 and stays in place; the tenth may be up to 36 pixels
            // away.
            for (int i = 0; i < held; ++i) {
                frame();
                for (int f = 0; f < fingers; ++f)
                    host_->touchMove(f, at[static_cast<size_t>(f)].x + uniform(-4, 4) * static_cast<float>(i),
                                     at[static_cast<size_t>(f)].y);
            }
            frame();
            for (int f = 0; f < fingers; ++f)
                host_->touchUp(f, at[static_cast<size_t>(f)].x, at[static_cast<size_t>(f)].y);
            ++multi_;
        } else {
            host_->keyDown(engine::Key::Back);
            frame();
            host_->keyUp(engine::Key::Back);
            ++backs_;
        }
    }

    // Figures ---------------------------------------------------------------------------------------------

    using Named = std::vector<std::pair<std::string, int64_t>>;
    // Flattens the counts into a list of name and value. The comparisons below go by index, so
    // they depend on each() giving the same names in the same order every time.
    static Named named(const LiveCounts& c) {
        Named out;
        c.each([&](const char* n, int64_t v) { out.emplace_back(n, v); });
        return out;
    }
    static std::string countsJson(const Named& c) {
        std::string j = "{";
        for (size_t i = 0; i < c.size(); ++i)
            j += std::string(i ? ", " : "") + "\"" + c[i].first + "\": " + std::to_string(c[i].second);
        return j + "}";
    }
    // Raises each value to the larger of the two, so repeated calls leave the maximum of every
    // count. An empty target takes over the whole list; otherwise both lists must have the same
    // entries.
    static void raise(Named& into, const Named& from) {
        if (into.empty()) {
            into = from;
            return;
        }
        for (size_t i = 0; i < into.size(); ++i) into[i].second = std::max(into[i].second, from[i].second);
    }

    // Goes through the arrivals twice, because the baselines of all scenes must be complete before
    // any later arrival is held against them.
    std::string touchesJson() const {
        // Per scene: the first round's maxima (a scene first reached later: its first arrival), the maxima of
        // the later rounds and of the last round.
        struct PerScene {
            Named first, later, last;
            int arrivals = 0, over = 0;
        };
        std::map<std::string, PerScene> scenes;
        int lastRound = 0;
        for (const Arrival& a : arrivals_) lastRound = std::max(lastRound, a.round);
        for (const Arrival& a : arrivals_) {
            PerScene& p = scenes[a.scene];
            // Round 0 raises the baseline with every arrival. A scene first met later gets just
            // its first arrival as baseline, which the second pass then compares with itself and
            // passes.
            if (a.round == 0 || p.first.empty()) raise(p.first, named(a.counts));
        }
        int checked = 0, over = 0;
        long residentFirst = 0, residentLater = 0;
        for (const Arrival& a : arrivals_) {
            PerScene& p = scenes[a.scene];
            ++p.arrivals;
            if (a.round == 0) {
                residentFirst = std::max(residentFirst, a.resident);
                continue;
            }
            residentLater = std::max(residentLater, a.resident);
            const Named now = named(a.counts);
            raise(p.later, now);
            if (a.round == lastRound) raise(p.last, now);
            ++checked;
            bool missed = false;
            // The limit is rounded down, so small counts have no room at all: a baseline of 100
            // allows 110, but a baseline of 5 gives 5.5 and allows 5. One count above its limit is
            // enough to mark the arrival.
            for (size_t i = 0; i < now.size(); ++i)
                missed = missed || static_cast<double>(now[i].second) >
                                       std::floor(static_cast<double>(p.first[i].second) * 1.1);
            if (missed) {
                ++p.over;
                ++over;
            }
        }
        std::string byScene = "{";
        for (const auto& [name, p] : scenes) {
            byScene += std::string(byScene.size() > 1 ? ",\n      " : "\n      ") + jsonText(name) +
                       ": {\"arrivals\": " + std::to_string(p.arrivals) +
                       ", \"arrivals_over\": " + std::to_string(p.over) +
                       ", \"first_round_max\": " + countsJson(p.first);
            if (!p.later.empty())
                byScene +=
                    ", \"later_max\": " + countsJson(p.later) + ", \"last_round_max\": " + countsJson(p.last);
            byScene += "}";
        }
        byScene += "}";
        // The goal of 32 MiB is 33554432 bytes, compared between the highest reading of the later
        // rounds and the highest of the first.
        const long residentGrowth = residentLater - residentFirst;
        return "{\"count\": " + std::to_string(touchCount_) + ", \"taps\": " + std::to_string(taps_) +
               ", \"taps_on_colliders\": " + std::to_string(colliderTaps_) +
               ", \"drags\": " + std::to_string(drags_) + ", \"multi_finger\": " + std::to_string(multi_) +
               ", \"back_keys\": " + std::to_string(backs_) +
               ", \"visits\": " + std::to_string(touchVisits_) +
               ", \"rounds\": " + std::to_string(lastRound + 1) +
               ", \"frames\": " + std::to_string(touchFrames_) +
               ", \"frames_per_touch\": " + std::to_string(opt_.framesPerTouch) +
               ", \"pixels\": " + (opt_.pixels ? "true" : "false") +
               ", \"restarts\": " + std::to_string(restarts_) + ", \"urls_opened\": " +
               std::to_string(opened_ + (host_ ? engine::device::openedUrls().size() : 0)) +
               ", \"error_lines_allowed\": " + std::to_string(errorLines_) +
               ", \"wall_seconds\": " + num(touchWall_) + ", \"wall_goal_seconds\": 300" +
               ",\n    \"spans\": " + spansJson(touchSpans_) +
               ",\n    \"live_counts\": {\"goal\": \"within 10 % of the first round's maximum\", "
               "\"arrivals\": " +
               std::to_string(arrivals_.size()) + ", \"checked\": " + std::to_string(checked) +
               ", \"arrivals_over\": " + std::to_string(over) +
               ", \"met\": " + (over == 0 ? "true" : "false") + ", \"by_scene\": " + byScene +
               "},\n    \"resident_bytes\": {\"first_round_max\": " + std::to_string(residentFirst) +
               ", \"later_max\": " + std::to_string(residentLater) +
               ", \"goal\": \"within 32 MiB of the first round (optimised build)\", \"met\": " +
               (residentGrowth <= (32L << 20) ? "true" : "false") + "}}";
    }

    // Judges the changes in two ways. Live counts are compared with the previous arrival of the
    // same scene, so a steady leak shows at every visit; heap use is judged by its spread over the
    // run, separately for each place in the cycle.
    std::string changesJson() const {
        double slowest = 0;
        std::string slowScene;
        for (const ChangeRecord& r : changeRecords_)
            if (r.seconds > slowest) {
                slowest = r.seconds;
                slowScene = r.scene;
            }
        // Each arrival after the first 10 against the previous arrival of the same scene; per scene the
        // arrivals that differ and the range of every count.
        struct PerScene {
            int checked = 0, differing = 0;
            Named lo, hi;
        };
        std::map<std::string, PerScene> scenes;
        std::map<std::string, const ChangeRecord*> previous;
        std::string firstDiffs;
        int checked = 0, differing = 0, listed = 0;
        struct HeapRange {
            long lo = 0, hi = 0, first = 0, last = 0;
        };
        std::map<std::string, HeapRange> heapRange;  // per cycle position
        long residentLo = 0, residentHi = 0;
        for (size_t i = 0; i < changeRecords_.size(); ++i) {
            const ChangeRecord& r = changeRecords_[i];
            // Changes 0 to 9, two full cycles, are left out as warm-up.
            if (i >= 10) {
                // Keyed by position and scene, so the two visits to selectcarnew2 have separate
                // ranges, "1 selectcarnew2" and "4 selectcarnew2".
                const std::string pos = std::to_string(r.position) + " " + r.scene;
                // Inserts only at the first record of a position, which fixes first for good.
                // Later records widen lo and hi and overwrite last.
                auto [it, fresh] = heapRange.try_emplace(pos, HeapRange{r.heap, r.heap, r.heap, r.heap});
                it->second.lo = std::min(it->second.lo, r.heap);
                it->second.hi = std::max(it->second.hi, r.heap);
                it->second.last = r.heap;
                // A value of 0 means that no reading has been taken yet; a plain minimum would
                // stay at 0.
                residentLo = residentLo ? std::min(residentLo, r.resident) : r.resident;
                residentHi = std::max(residentHi, r.resident);
                PerScene& p = scenes[r.scene];
                const Named now = named(r.counts);
                raise(p.hi, now);
                if (p.lo.empty()) p.lo = now;
                for (size_t k = 0; k < now.size(); ++k)
                    p.lo[k].second = std::min(p.lo[k].second, now[k].second);
                // Looks back by scene and not by position: change 11 reaches selectcarnew2 at
                // position 1 and is compared with change 9, which was at position 4.
                if (auto prev = previous.find(r.scene); prev != previous.end()) {
                    ++checked;
                    ++p.checked;
                    const Named before = named(prev->second->counts);
                    bool differs = false;
                    for (size_t k = 0; k < now.size(); ++k) {
                        const int64_t d = now[k].second - before[k].second;
                        // Textures may move by two either way, so 50 followed by 52 passes and 53
                        // differs. Every other count must be equal.
                        const int64_t slack = now[k].first == "textures" ? 2 : 0;
                        if (d <= slack && d >= -slack) continue;
                        differs = true;
                        // Details are listed for the first twelve differences only, to keep the
                        // output short. The counting of differing arrivals goes on.
                        if (listed++ < 12)
                            firstDiffs += std::string(firstDiffs.empty() ? "" : ", ") +
                                          "{\"change\": " + std::to_string(i) +
                                          ", \"scene\": " + jsonText(r.scene) + ", \"count\": \"" +
                                          now[k].first + "\", \"value\": " + std::to_string(now[k].second) +
                                          ", \"previous\": " + std::to_string(before[k].second) + "}";
                    }
                    if (differs) {
                        ++differing;
                        ++p.differing;
                    }
                }
            }
            // Done for the warm-up changes as well, so change 10 already has change 5 to be
            // compared with. The pointers hold because changeRecords_ does not change in this
            // method.
            previous[r.scene] = &r;
        }
        std::string byScene = "{";
        for (const auto& [name, p] : scenes)
            byScene += std::string(byScene.size() > 1 ? ",\n      " : "\n      ") + jsonText(name) +
                       ": {\"checked\": " + std::to_string(p.checked) +
                       ", \"differing\": " + std::to_string(p.differing) + ", \"min\": " + countsJson(p.lo) +
                       ", \"max\": " + countsJson(p.hi) + "}";
        byScene += "}";
        long heapSpread = 0;
        std::string heapJson = "{";
        for (auto& [pos, range] : heapRange) {
            // The widest spread of any one position decides the goal. A constant difference
            // between positions does not count, as scenes of different size are expected to use
            // different amounts.
            heapSpread = std::max(heapSpread, range.hi - range.lo);
            heapJson += std::string(heapJson.size() > 1 ? ",\n      " : "\n      ") + jsonText(pos) +
                        ": {\"spread\": " + std::to_string(range.hi - range.lo) +
                        ", \"first\": " + std::to_string(range.first) +
                        ", \"last\": " + std::to_string(range.last) + "}";
        }
        heapJson += "}";
        return "{\"count\": " + std::to_string(changeRecords_.size()) +
               ", \"frames\": " + std::to_string(changeFrames_) +
               ", \"pixels\": " + (opt_.pixels ? "true" : "false") +
               ", \"wall_seconds\": " + num(changeWall_) + ",\n    \"spans\": " + spansJson(changeSpans_) +
               ",\n    \"slowest_arrival\": {\"seconds\": " + num(slowest) +
               ", \"scene\": " + jsonText(slowScene) +
               ", \"goal_seconds\": 5, \"met\": " + (slowest <= 5 ? "true" : "false") +
               "},\n    \"live_counts\": {\"goal\": \"after 10 changes, equal to the previous arrival of the "
               "scene (textures within 2)\", \"checked\": " +
               std::to_string(checked) + ", \"differing\": " + std::to_string(differing) +
               ", \"met\": " + (differing == 0 ? "true" : "false") + ", \"by_scene\": " + byScene +
               ",\n      \"first_differences\": [" + firstDiffs +
               "]},\n    \"heap_bytes\": {\"goal\": \"spread within 64 KiB after 10 changes, per cycle "
               "position\", \"spread\": " +
               std::to_string(heapSpread) + ", \"by_position\": " + heapJson +
               ", \"met\": " + (heapSpread <= 65536 ? "true" : "false") +
               "},\n    \"resident_bytes\": {\"min\": " + std::to_string(residentLo) +
               ", \"max\": " + std::to_string(residentHi) + "}}";
    }

   public:
    // Keeps the figures of the touches run before the changes run starts its own.
    void saveTouchSpans() {
        for (const Span* s : spans()) touchSpans_.push_back(*s);
    }
    void saveChangeSpans() {
        for (const Span* s : spans()) changeSpans_.push_back(*s);
    }

   private:
    Options opt_;
    std::mt19937_64 rng_;
    // The folders and the server are declared before host_. Members are destroyed in reverse
    // order, so the engine goes first while its folders and server still exist.
    testsupport::TempDir dir_{"visit_soak"};
    testsupport::TempDir readOnly_{"visit_soak_data"};
    coretest::PromoServer server_;
    std::unique_ptr<engine::Headless> host_;
    uint64_t loadedToken_ = 0;
    std::set<std::string> gameScenes_;
    std::vector<std::string> failures_;
    std::set<std::string> errorsSeen_;
    int errorLines_ = 0;
    size_t opened_ = 0;

    // The frame counter runs on across restarts. The refusal starts far enough back that the first
    // frames are not taken for the aftermath of one: at frame 1 the distance is already 101.
    int64_t frames_ = 0, lastRefusedFrame_ = -100;
    int restarts_ = 0, round_ = 0;
    std::string pendingArrival_;
    std::vector<Arrival> arrivals_;
    // Turns off the recording of arrivals in measure(), so the changes run adds nothing to the
    // touch figures.
    bool changesMode_ = false;
    std::string pendingChange_;
    // Game time of the awaited arrival, or -1 while it is still to come.
    double arrivedAt_ = -1;
    std::vector<ChangeRecord> changeRecords_;
    std::vector<std::pair<std::string, int64_t>> persistent_;

    // The number after each name is the goal in seconds. A longer stretch is reported as not met
    // but does not fail the run.
    Span loaderBusy_{"loader_busy", 15}, fadeOpaque_{"fade_opaque", 10}, uiOff_{"ui_input_off", 3},
        timeStopped_{"time_scale_0_unpaused", 30}, gesturesOff_{"gestures_off", 10},
        quitOff_{"quit_handler_off", 10};
    std::vector<Span> touchSpans_, changeSpans_;

    int taps_ = 0, colliderTaps_ = 0, drags_ = 0, multi_ = 0, backs_ = 0;
    int touchCount_ = 0, touchVisits_ = 0;
    int64_t touchFrames_ = 0, changeFrames_ = 0;
    double touchWall_ = 0, changeWall_ = 0;
};

// Fills the options and returns false at the first argument it cannot use. An option with a
// missing or malformed number falls through to the last branch and is reported there by its own
// name.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves on to the next argument and accepts it only if it is a decimal number to its last
        // character and not negative, so "12x" and "-1" are refused. Because it advances i, it
        // must be called only after the option name has matched, which the order of each &&
        // ensures.
        auto value = [&](long& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            out = std::strtol(argv[++i], &end, 10);
            return end && *end == 0 && out >= 0;
        };
        long v = 0;
        if (a == "--check") {
            o.check = true;
        } else if (a == "--no-pixels") {
            o.pixels = false;
        } else if (a == "--out" && i + 1 < argc) {
            o.out = argv[++i];
        } else if (a == "--touches" && value(v)) {
            o.touches = static_cast<int>(v);
        } else if (a == "--changes" && value(v)) {
            o.changes = static_cast<int>(v);
        } else if (a == "--seed" && value(v)) {
            o.seed = static_cast<uint64_t>(v);
        } else if (a == "--frames-per-touch" && value(v)) {
            o.framesPerTouch = static_cast<int>(v);
        } else if (a == "--touches-per-visit" && value(v) && v > 0) {
            o.touchesPerVisit = static_cast<int>(v);
        } else {
            std::fprintf(stderr, "visit_soak: bad argument %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    // With no run asked for, a touches run is made. Giving only --changes leaves the touches out.
    if (o.touches == 0 && o.changes == 0) o.touches = 10000;
    Soak soak(o);
    int rc = soak.setUp() ? 0 : 1;
    if (rc == 0 && o.touches > 0) rc = soak.runTouches(o.touches);
    // Saved between the two runs, as runChanges() clears the meters at its start.
    soak.saveTouchSpans();
    if (rc == 0 && o.changes > 0) {
        rc = soak.runChanges(o.changes);
        soak.saveChangeSpans();
    }
    // Written after a failure too, so the figures gathered up to that point and the reasons are
    // not lost.
    const std::string figures = soak.json();
    if (o.out.empty()) {
        std::fputs(figures.c_str(), stdout);
    } else {
        std::ofstream(o.out) << figures;
    }
    // The exit code comes from the recorded failures: 1 for any failure, 0 otherwise, even with
    // goals missed. Bad arguments have already returned 2 above.
    if (soak.failed()) {
        std::fprintf(stderr, "visit_soak: failed\n");
        return 1;
    }
    return 0;
}
