/*
 * Runs arbitrary bytes through the loaders and parsers of the engine and the game, one entry point
 * for each format. Refused input is a normal result; a broken promise about accepted input stops
 * the process through a trap. Typical promises are that what was read can be written and read
 * again unchanged, or that a path stays inside its folder. Most entry points share one lazily
 * built headless engine, so they clear its log and destroy the objects they made. The settings
 * entry point is the exception: it ends that engine and runs its own.
 */
#include "tests/fuzz/fuzz_targets.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "content/tools/contentgen/generator.h"
#include "content/tools/levelgen/level_generator.h"
#include "core/app/CoreRegistry.h"
#include "core/data/MgrActivities.h"
#include "core/data/MgrData.h"
#include "platform/anim/anim_assets.h"
#include "platform/audio/clip_header.h"
#include "platform/data/bundle.h"
#include "platform/data/bundle_format.h"
#include "platform/data/files.h"
#include "platform/data/json_mapper.h"
#include "platform/data/json_node.h"
#include "platform/data/objects_json.h"
#include "platform/data/paths.h"
#include "platform/data/scenes.h"
#include "platform/data/settings.h"
#include "platform/engine/headless.h"
#include "platform/input/input_map.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/physics_settings.h"
#include "platform/render/render_assets.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/texture.h"
#include "platform/render/texture_header.h"
#include "platform/ui/atlas.h"
#include "promo/PromoRecords.h"
#include "terrain/Tarn2DT_Material.h"
#include "tests/platform/data/test_support.h"
#include "tests/platform/data/test_types.h"
#include "vehicles/powerups/PropInform.h"

namespace fuzz {
namespace {

using namespace engine;

// Together with Config gives the JSON mapper integers, a flag, text, lists and nested records to
// fill from one input.
struct Item {
    int32_t AppID = 0;
    bool RandomAd = false;
    std::string IconAdTexName;
    std::vector<int32_t> lists;
    static void declareFields(Fields<Item>& f) {
        f("AppID", &Item::AppID);
        f("RandomAd", &Item::RandomAd);
        f("IconAdTexName", &Item::IconAdTexName);
        f("lists", &Item::lists);
    }
};
struct Config {
    int32_t Type = 0;
    double scale = 0;
    std::vector<Item> ADItemMessages;
    datatest::AllKinds kinds;
    static void declareFields(Fields<Config>& f) {
        f("Type", &Config::Type);
        f("scale", &Config::scale);
        f("ADItemMessages", &Config::ADItemMessages);
        f("kinds", &Config::kinds);
    }
};
// Wraps the test support's record of the same name in a list, hence the qualified element type.
struct Tuning {
    std::vector<datatest::Tuning> m_array;
    static void declareFields(Fields<Tuning>& f) { f("m_array", &Tuning::m_array); }
};

// The shared engine (left to the end of the process, after the log's statics); the settings target ends
// it to run fresh ones.
Headless*& engineSlot() {
    static Headless* h = nullptr;
    return h;
}

// Clearing the slot makes the next engineOnce() build a new engine. Deleting a null pointer does
// nothing, so repeated calls are fine, but pointers into the old world must not be used
// afterwards.
void endSharedEngine() {
    delete engineSlot();
    engineSlot() = nullptr;
}

Headless& engineOnce() {
    // Type registration runs once in the process, before the first engine exists, and is not
    // repeated when the engine is rebuilt after the settings target.
    static bool registered = [] {
        log::setEcho(false);
        datatest::registerTestTypes();
        datatest::useFixtureRoots();
        game::registerCoreTypes();
        return true;
    }();
    (void)registered;
    if (!engineSlot()) engineSlot() = new Headless();
    return *engineSlot();
}

// A folder of this process for files the targets write, in memory where the system offers it (the
// writes are synced to disk).
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        // The process id keeps parallel runs apart. Ids get reused, so whatever an earlier process
        // left under the same name is deleted first.
        path = (base / ("racegame_fuzz_" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path, ec);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::string& scratch() {
    // Made on first use, so a run whose targets write nothing creates no folder; the static's
    // destructor removes it at exit.
    static const ScratchFolder folder;
    return folder.path;
}

// Traps instead of using assert(), so the checks also work in builds with NDEBUG and a fuzzer sees
// a failure as a crash.
void check(bool ok) {
    if (!ok) __builtin_trap();
}

// The picture-name rule: a safe name, saved without its query, joins as one file inside the folder.
void checkPictureName(const std::string& name) {
    if (!game::MgrData::IsSafePictureName(name)) return;
    const std::string folder = "/cache/AIAD/Texture";
    // "a.png?v=2" is saved as "a.png". Without a '?', find() returns npos and the whole name is
    // kept.
    const std::string saved = name.substr(0, name.find('?'));
    std::optional<std::string> path = files::safeJoin(folder, saved);
    check(path && *path == folder + "/" + saved && saved.find('/') == std::string::npos);
    // The name must still fit the length limit once the replace suffix is added to it.
    check(saved.size() + files::kReplaceSuffix.size() <= files::kMaxNameBytes);
}

template <class T>
void roundTrip(const T& record, std::optional<T> (*parse)(std::string_view)) {
    // Compares texts and not records, so the types need no equality operator. The input itself is
    // not compared, since its spacing or key order may differ; the record's first written form has
    // to be stable.
    const std::string once = json::write(record);
    std::optional<T> back = parse(once);
    check(back && json::write(*back) == once);
}

// A view without a copy: it has no terminating zero and is valid only as long as the caller's
// buffer.
std::string_view text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Calls every conversion on every value whatever its kind, and looks up each object member both by
// position and by key. The two lookups at the end, one index past the last and a key that may be
// absent, must be tolerated as well.
void walk(const json::Node& n, size_t depth) {
    (void)n.value();
    (void)n.asInt();
    (void)n.asFloat();
    (void)n.asBool();
    if (depth > json::kMaxDepth + 2) __builtin_trap();  // the parser caps the depth
    for (size_t i = 0; i < n.count(); ++i) {
        if (n.isObject()) {
            (void)n.keyAt(i);
            walk(n.valueAt(i), depth + 1);
            (void)n[n.keyAt(i)];
        } else {
            walk(n[i], depth + 1);
        }
    }
    (void)n[n.count()];
    (void)n["missing"];
}

}  // namespace

int sceneLoader(const uint8_t* data, size_t size) {
    Headless& h = engineOnce();
    // The same bytes are read once as a scene and once as a template.
    for (bool isTemplate : {false, true}) {
        ObjectsResult r =
            readObjectsJson(text(data, size), defaultObjectsSource("fuzz.scene.json", isTemplate));
        // Looks at the roots and not at r.ok: whatever was built, even from a text with faults,
        // must be writable and readable.
        if (!r.roots.empty()) {
            std::vector<const SceneObject*> roots(r.roots.begin(), r.roots.end());
            // What was built writes out and reads back.
            std::string written = writeObjectsJson(roots);
            ObjectsResult again =
                readObjectsJson(written, defaultObjectsSource("rewritten.json", isTemplate));
            if (!again.ok) __builtin_trap();
            // The world is shared by all inputs, so the second set of objects is removed here and
            // the first right after.
            for (SceneObject* o : again.roots) h.world().destroyNow(o);
        }
        for (SceneObject* o : r.roots) h.world().destroyNow(o);
    }
    h.world().destroyPhase(0);  // frees what was destroyed, so long runs stay bounded
    h.clearLogs();
    return 0;
}

int jsonRecords(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    // Only asks that the written text can be read again, not that it comes out identical as for
    // the tuning records below.
    if (auto c = json::read<Config>(text(data, size))) {
        // Whatever reads, writes, and what is written reads back (rotations may move in the last digit).
        if (!json::read<Config>(json::write(*c))) __builtin_trap();
    }
    if (auto t = json::read<Tuning>(text(data, size))) {
        // Floats are written in their shortest exact form: the text reads back the same.
        std::string once = json::write(*t);
        auto back = json::read<Tuning>(once);
        if (!back || json::write(*back) != once) __builtin_trap();
    }
    return 0;
}

int nodeParse(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    // Malformed input is walked too, so the node returned for it has to answer every accessor.
    walk(json::Node::parse(text(data, size)), 0);
    return 0;
}

// Starts an engine on a folder whose settings file holds the input and accepts two outcomes: the
// file is set aside as .bad, or it loads and can be saved. In the second case a fresh engine must
// read the saved file and save the same bytes again.
int settingsFile(const uint8_t* data, size_t size) {
    // The shared engine has to go first, since this target builds engines with a persistent folder
    // of their own.
    endSharedEngine();
    const std::string dir = scratch() + "/settings";
    // Starts from an empty folder, because a .bad file left by the previous input would be taken
    // for this one's result.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/settings.json";
    const std::string input(text(data, size));
    check(files::writeReplace(file, input));
    EngineOptions options;
    options.device.persistentDir = dir;
    log::setEnabled(false);
    std::string saved;
    {
        // The block ends this engine before the second one is built, so the second gets its
        // settings from the disk and not from memory.
        Headless h(options);
        (void)Settings::hasKey("probe");
        // The key asked for just before does not matter, as the answer is dropped; the call is
        // there to have the settings file read.
        if (files::exists(file + ".bad")) {
            check(files::readAll(file + ".bad", size + 1).bytes == input);  // kept byte for byte
            check(!files::exists(file));
        } else {
            check(Settings::save());
            saved = files::readAll(file).bytes;
        }
    }
    // Still empty when the file was set aside, in which case there is nothing to reload.
    if (!saved.empty()) {
        Headless h(options);
        (void)Settings::hasKey("probe");
        check(!files::exists(file + ".bad"));
        check(Settings::save());
        check(files::readAll(file).bytes == saved);
    }
    // Logging was off for this target alone; the other targets run with it on.
    log::setEnabled(true);
    return 0;
}

// Takes an accepted bundle apart, loads each asset by name, packs the pieces into a new bundle and
// parses that. Names, kinds and bytes must return in the same order, while offsets may differ.
int bundle(const uint8_t* data, size_t size) {
    Headless& h = engineOnce();
    std::string_view bytes = text(data, size);
    std::string error;
    auto entries = parseBundle(bytes, error);
    if (!entries) return 0;
    std::vector<BundleInput> inputs;
    for (const BundleEntry& e : *entries)
        inputs.push_back({e.name, e.kind, std::string(bytes.substr(e.offset, e.size))});
    auto loaded = std::make_shared<Bundle>("fuzz.bundle", std::string(bytes), *entries);
    for (const BundleEntry& e : *entries) (void)loaded->loadAsset(e.name);
    loaded->unload(true);
    std::optional<std::string> packed = packBundle(inputs, error);
    // Whatever the parser accepts, the packer has to accept as well.
    check(packed.has_value());
    auto again = parseBundle(*packed, error);
    // The count is checked first because the loop uses one index for both lists.
    check(again && again->size() == entries->size());
    for (size_t i = 0; i < again->size(); ++i) {
        const BundleEntry& e = (*again)[i];
        check(e.name == inputs[i].name && e.kind == inputs[i].kind &&
              packed->substr(e.offset, e.size) == inputs[i].bytes);
    }
    h.world().destroyPhase(0);
    h.clearLogs();
    return 0;
}

// Tries the same bytes as each of the two promo records, since either parser may accept them, and
// puts every picture name found through the name rule with its extension added.
int promoRecords(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    std::string_view in = text(data, size);
    if (std::optional<game::AdMessage> ad = game::ParseAdMessage(in)) {
        roundTrip(*ad, &game::ParseAdMessage);
        for (const game::AdItemMessage& item : ad->ADItemMessages) {
            checkPictureName(item.TitleButtonTexNameCn + ".png");
            checkPictureName(item.TitleButtonTexNameEn + ".png");
            checkPictureName(item.IconAdTexName + ".png");
            checkPictureName(item.BigAdTexName + ".jpg");
        }
    }
    if (std::optional<game::AiAdMessage> top = game::ParseAiAdMessage(in)) {
        roundTrip(*top, &game::ParseAiAdMessage);
        for (const game::AdUnitMessage& unit : top->ADUnitMessages) checkPictureName(unit.iconName + ".png");
    }
    // Raw bytes go through the rule as well, so it also meets names that no JSON string supplied.
    // They are cut at 600 bytes.
    checkPictureName(std::string(in.substr(0, 600)));
    return 0;
}

// Uses the game's own record, whereas jsonRecords() reads a test type with a list of the same key.
int tuningRecords(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    if (auto records = json::read<game::PropInformArray>(text(data, size))) {
        const std::string once = json::write(*records);
        auto back = json::read<game::PropInformArray>(once);
        check(back && json::write(*back) == once);
    }
    return 0;
}

// The parsed result is dropped, so the test is that parsing ends without a crash or an exception.
// The next few targets work the same way.
int skeletonData(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    (void)SkeletonDataAsset::parse(text(data, size), "Animations/fuzz.anim.json");
    return 0;
}

int animatorController(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    (void)AnimatorControllerAsset::parse(text(data, size), "Animations/fuzz.controller.json");
    return 0;
}

int atlas(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    // One blank 64 by 64 page answers for every page name, so no picture files are needed and the
    // texture is not rebuilt for each input.
    static const std::shared_ptr<Texture2D> page = Texture2D::solid(64, 64, Color(1, 1, 1, 1));
    (void)ui::Atlas::parse("Atlases/fuzz", text(data, size), [](const std::string&) { return page; });
    return 0;
}

int material(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    (void)render_assets::materialFromJson("Materials/fuzz", text(data, size));
    return 0;
}

int physicsMaterial(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    (void)PhysicsMaterial::fromJson(text(data, size), "Physics/fuzz");
    return 0;
}

int physicsSettings(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    std::vector<std::string> problems;
    (void)PhysicsSettings::parse(text(data, size), &problems);
    return 0;
}

int inputMap(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    InputMap map = InputMap::parse(text(data, size), "fuzz input map");
    // Each axis must be found by its own name. With duplicate names it is enough that one of them
    // is returned.
    for (const InputMap::Axis& a : map.axes) check(map.axis(a.name) != nullptr);
    return 0;
}

int terrainMaterial(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    (void)game::Tarn2DT_Material::fromJson("Terrain/fuzz", text(data, size));
    return 0;
}

int buildList(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    std::vector<std::string> names = parseBuildList(text(data, size), "build.json");
    for (size_t i = 0; i < names.size(); ++i) {
        // The names become file names, so each has to join to a path that does not leave its
        // folder.
        check(files::safeJoin("", names[i] + ".scene.json").has_value());
        // Compares each pair once: the list must hold no duplicates, whatever the input repeats.
        for (size_t j = 0; j < i; ++j) check(names[i] != names[j]);
    }
    return 0;
}

int sortingLayers(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    const std::string file = scratch() + "/sorting_layers.json";
    // The loader takes a path and not a text, so the bytes go through a scratch file that each
    // call overwrites.
    check(files::writeReplace(file, text(data, size)));
    SortingLayers layers;
    (void)layers.loadFile(file);
    // Holds whether or not the file loaded, so sorting always has a default layer to fall back on.
    check(layers.defaultIndex() >= 0);
    return 0;
}

int activityReply(const uint8_t* data, size_t size) {
    Headless& h = engineOnce();
    static Ref<game::MgrActivities> activities;
    // Tested on every call and not just initialised once, so a component is made again if the
    // engine that held the old one has ended.
    if (!activities) activities = createObject("Activities")->add<game::MgrActivities>();
    // The component is reused, so the flag is reset to keep one input's result from affecting the
    // next.
    activities->_isCheckActivitiesFinish = false;
    activities->ParseActivities(std::string(text(data, size)));
    h.clearLogs();
    return 0;
}

int generatorDescription(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    const std::string dir = scratch() + "/gen";
    // Removes the previous input's output, so that nothing generated earlier is still there.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/out");
    check(files::writeReplace(dir + "/fuzz.gen.json", text(data, size)));
    contentgen::Options options;
    options.inputs = {dir + "/fuzz.gen.json"};
    options.outDir = dir + "/out";
    options.resourceRoots = {paths::resourceRoot()};
    // For the check below, the prefix alone would let out/../x through, so the rest of each path
    // is also joined again; the + 1 skips the slash.
    contentgen::Result r = contentgen::generate(options);
    // Everything written stays under the output folder.
    for (const std::string& w : r.written)
        check(w.rfind(options.outDir + "/", 0) == 0 &&
              files::safeJoin(options.outDir, w.substr(options.outDir.size() + 1)).has_value());
    return 0;
}

int levelDescription(const uint8_t* data, size_t size) {
    Headless& h = engineOnce();
    levelgen::Result r = levelgen::generate(text(data, size), "fuzz.level.json");
    if (r.ok) {
        // What it made is a scene file the loader reads.
        ObjectsResult scene = readObjectsJson(r.text, defaultObjectsSource("fuzz.scene.json", false));
        for (SceneObject* o : scene.roots) h.world().destroyNow(o);
        h.world().destroyPhase(0);
    }
    h.clearLogs();
    return 0;
}

int pictureHeader(const uint8_t* data, size_t size) {
    engineOnce().clearLogs();
    std::optional<PictureHeader> header = readPictureHeader(data, size);
    // If the picture decodes, the header reader must have accepted it and given the same size. The
    // reverse is not required, since a good header can precede damaged pixels.
    std::shared_ptr<Texture2D> t = Texture2D::decode(data, size, "fuzz picture");
    if (t)
        check(header && static_cast<uint32_t>(t->width()) == header->width &&
              static_cast<uint32_t>(t->height()) == header->height);
    return 0;
}

int soundHeader(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<audio::ClipHeader> h = audio::readClipHeader(std::span<const uint8_t>(data, size), error);
    // A length of 0 is allowed, but channels and frequency must be positive. The WAV and Ogg
    // readers are then called directly too, so each sees every input whatever its format.
    if (h)
        check(h->channels > 0 && h->frequency > 0 && h->length >= 0 && h->length <= audio::kMaxClipSeconds);
    (void)audio::readWavHeader(std::span<const uint8_t>(data, size), error);
    (void)audio::readOggHeader(std::span<const uint8_t>(data, size), error);
    return 0;
}

// One frame lets deferred work finish. After the settings target this call also builds the shared
// engine anew.
void settle() {
    Headless& h = engineOnce();
    h.runFrames(1);
    h.clearLogs();
}

}  // namespace fuzz
