// Scene and template loading. Inputs are generated into a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"
#include "platform/data/paths.h"
#include "platform/data/resources.h"
#include "platform/data/scenes.h"
#include "platform/data/type_registry.h"
#include "platform/engine/headless.h"

using namespace engine;

namespace {

// Bench components: eight fields each, two of them references.
#define BENCH_COMPONENT(Name)                        \
    class Name : public ComponentT<Name> {           \
       public:                                       \
        float speed = 0, limit = 0;                  \
        int32_t count = 0;                           \
        bool on = false;                             \
        std::string label;                           \
        Vec3 offset;                                 \
        Ref<SceneObject> target;                     \
        Ref<Component> other;                        \
        static void declareFields(Fields<Name>& f) { \
            f("speed", &Name::speed);                \
            f("limit", &Name::limit);                \
            f("count", &Name::count);                \
            f("on", &Name::on);                      \
            f("label", &Name::label);                \
            f("offset", &Name::offset);              \
            f("target", &Name::target);              \
            f("other", &Name::other);                \
        }                                            \
    };
// Writes scene and template JSON into a temporary folder, points the engine's paths at it, and
// times the load of a 500-object scene, the load of 108 templates and the instantiation of a
// template. Both generators go through component(), which writes the eight fields that these types
// declare, so the names there and in declareFields must agree. The files and the type registration
// come from inputs(), which each benchmark calls before it creates a Headless.
BENCH_COMPONENT(BenchA)
BENCH_COMPONENT(BenchB)
BENCH_COMPONENT(BenchC)
#undef BENCH_COMPONENT

void component(json::Writer& w, const char* type, int id, int objects) {
    w.beginObject().key("type").value(type).key("fields").beginObject();
    w.key("speed").value(id * 0.5f).key("limit").value(12.25f).key("count").value(id);
    w.key("on").value(id % 2 == 0).key("label").value("object " + std::to_string(id));
    w.key("offset").beginArray().value(1.5f).value(-2.f).value(0.f).endArray();
    // The remainder plus 1 keeps the reference within 1 to objects, the range of ids in the file.
    // With 500 objects, id 100 points at 700 % 500 + 1 = 201.
    w.key("target").beginInlineObject().key("object").value((id * 7) % objects + 1).endObject();
    w.key("other")
        .beginInlineObject()
        .key("object")
        .value((id * 13) % objects + 1)
        .key("component")
        .value(type);
    w.endObject();
    w.endObject().endObject();
}

// n objects with three components each; every tenth object is a child of the one before.
std::string sceneText(int n) {
    json::Writer w(1);
    w.beginObject().key("format").value(1).key("objects").beginArray();
    // Ids start at 1 and run without gaps, as the references written by component() rely on.
    for (int i = 1; i <= n; ++i) {
        w.beginObject().key("id").value(i).key("name").value("Object" + std::to_string(i));
        w.key("position").beginArray().value(float(i)).value(0.f).value(0.f).endArray();
        w.key("components").beginArray();
        component(w, "BenchA", i, n);
        component(w, "BenchB", i, n);
        component(w, "BenchC", i, n);
        w.endArray().endObject();
    }
    w.endArray().endObject();
    return w.take();
}

// A car-shaped template: 25 objects, 40 components, references inside.
std::string carText(int variant) {
    json::Writer w(1);
    int id = 0, comps = 0;
    std::function<void(int)> object = [&](int depth) {
        int me = ++id;
        w.beginObject().key("id").value(me).key("name").value("Part" + std::to_string(me));
        w.key("components").beginArray();
        // The first 15 objects get two components and the other 10 get one, which makes 15 * 2 +
        // 10 = 40, the same number as the limit in the loop below.
        int k = me <= 15 ? 2 : 1;
        for (int c = 0; c < k && comps < 40; ++c, ++comps) component(w, c == 0 ? "BenchA" : "BenchB", me, 25);
        w.endArray();
        w.key("children").beginArray();
        // The root has 4 children and each of these has 5, so 1 + 4 + 20 = 25 objects. Ids are
        // given depth first: the root's first child is 2, that child's own children are 3 to 7,
        // and the root's second child is 8.
        int kids = depth == 0 ? 4 : depth == 1 ? 5 : 0;
        for (int c = 0; c < kids && id < 25; ++c) object(depth + 1);
        w.endArray().endObject();
    };
    w.beginObject().key("format").value(1).key("objects").beginArray();
    object(0);
    w.endArray().endObject();
    (void)variant;
    // The variant has no effect on the text, so the 108 files differ only in their names.
    return w.take();
}

struct Inputs {
    std::string dir;
    // Kept in memory so that the parse alone can be timed on the same text as the scene file.
    std::string scene;
    Inputs() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "databench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and dir
        // takes a copy of the result before tmpl goes out of scope.
        dir = mkdtemp(tmpl.data());
        files::createDirectories(dir + "/content/project");
        files::createDirectories(dir + "/content/scenes");
        files::createDirectories(dir + "/resources/Cars");
        // The names listed here match the files written to content/scenes and the names passed to
        // Scenes::load.
        files::writeReplace(dir + "/content/project/build.json", R"({"scenes": ["Empty", "Bench500"]})");
        files::writeReplace(dir + "/content/scenes/Empty.scene.json", R"({"objects": []})");
        scene = sceneText(500);
        files::writeReplace(dir + "/content/scenes/Bench500.scene.json", scene);
        for (int i = 0; i < 108; ++i)
            files::writeReplace(dir + "/resources/Cars/car" + std::to_string(i) + ".template.json",
                                carText(i));
        paths::setContentRoot(dir + "/content");
        paths::setResourceRoot(dir + "/resources");
        paths::setGeneratedResourceRoot("");
        // The registered types are the ones component() names in the JSON, so this has to come
        // before the first load.
        ENGINE_REGISTER_COMPONENT(BenchA);
        ENGINE_REGISTER_COMPONENT(BenchB);
        ENGINE_REGISTER_COMPONENT(BenchC);
        log::setEcho(false);
    }
    ~Inputs() {
        // With an error_code, a failed removal is not thrown, which matters because an exception
        // leaving a destructor ends the process.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Inputs& inputs() {
    // Built at the first call, whichever benchmark makes it, then shared by later ones; the folder
    // is removed at normal process exit.
    static Inputs in;
    return in;
}

void BM_Scene500RequestToActive(benchmark::State& state) {
    Inputs& in = inputs();
    Headless h;
    double parseSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Going back to the empty scene while paused lets each timed load start from the same
        // state and not from the Bench500 of the iteration before.
        Scenes::load("Empty");
        h.runFrames(1);
        state.ResumeTiming();
        LoadOp op = Scenes::load("Bench500");
        // The load must complete within this one frame; if it hasn't, the check below reports an
        // error.
        h.runFrames(1);
        if (!op->done() || op->failed()) state.SkipWithError("the scene did not load");
        state.PauseTiming();
        // The parse is measured with its own clock while the benchmark timer is paused, so it adds
        // nothing to the reported time. The counter gives its mean: 0.2 s over 100 iterations is 2
        // ms.
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(json::Node::parse(in.scene));
        parseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.ResumeTiming();
    }
    state.counters["objects"] = 500;
    state.counters["parse_ms"] = benchmark::Counter(parseSeconds * 1e3 / state.iterations());
}
BENCHMARK(BM_Scene500RequestToActive)->Unit(benchmark::kMillisecond);

void BM_Load108CarTemplates(benchmark::State& state) {
    inputs();
    for (auto _ : state) {
        state.PauseTiming();
        // A new engine for each iteration keeps the loads from being served by templates that the
        // previous engine held. Its creation and its reset both happen while the timer is paused.
        auto h = std::make_unique<Headless>();
        state.ResumeTiming();
        for (int i = 0; i < 108; ++i)
            if (!ResourceStore::current().loadTemplate("Cars/car" + std::to_string(i)))
                state.SkipWithError("a template did not load");
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
    state.counters["templates"] = 108;
}
BENCHMARK(BM_Load108CarTemplates)->Unit(benchmark::kMillisecond);

void BM_FirstInstantiateOfACar(benchmark::State& state) {
    inputs();
    Headless h;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The index walks through the templates in order and is back at car0 in the 109th
        // iteration. Loading is paused out, so only instantiate() is timed.
        SceneObject* proto = ResourceStore::current().loadTemplate("Cars/car" + std::to_string(n++ % 108));
        state.ResumeTiming();
        SceneObject* copy = instantiate(proto);
        state.PauseTiming();
        // Destroying the copy and running a frame keeps copies from piling up over the iterations.
        destroyNow(copy);
        h.runFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstInstantiateOfACar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
