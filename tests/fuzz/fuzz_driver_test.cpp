// Feeds the fuzz entry points their seed corpus plus deterministic mutations of it (bit flips, cuts,
// inserted JSON tokens). A crash, a sanitizer report or an exception fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/data/files.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

// Mutated inputs for each feed() call, on top of the seeds themselves and the fixed inputs at its
// end.
constexpr int kMutations = 2000;

const char* const kTokens[] = {"{",
                               "}",
                               "[",
                               "]",
                               "\"",
                               ":",
                               ",",
                               "null",
                               "true",
                               "-1e999",
                               "1e308",
                               "\"\\u0000\"",
                               "\"\\ud800\"",
                               "[[[[[[[[",
                               "{\"object\":1}",
                               "{\"path\":\"\"}",
                               "{\"template\":\"Cycle/A\"}",
                               "\"objects\":",
                               "\"components\":[{\"type\":\"Mover\"}]",
                               "\"id\":1",
                               "2147483648",
                               "{\"asset\":\"Prefabs/car\"}",
                               "\xff\xfe",
                               "\"overrides\":[{\"field\":\"name\"}]"};

// Edits inputs with random choices drawn from a xorshift generator, which has no source of
// randomness but its seed.
class Mutator {
   public:
    // A state of 0 would stay 0 for good, as shifting and xoring zero gives zero, so 1 takes its
    // place.
    explicit Mutator(uint64_t seed) : s_(seed ? seed : 1) {}
    uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    // Returns a value from 0 to n - 1. For n = 0 it gives 0 instead of dividing by zero.
    size_t below(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }
    // Applies one to four edits in a row to its own copy, so the seed passed in stays as it was.
    // An empty string can only grow by a token; the other edits leave it alone.
    std::string mutate(std::string in) {
        int steps = 1 + static_cast<int>(below(4));
        for (int i = 0; i < steps; ++i) {
            switch (below(4)) {
                case 0:  // flip a bit
                    if (!in.empty()) in[below(in.size())] ^= static_cast<char>(1u << below(8));
                    break;
                case 1: {  // cut a range
                    if (in.empty()) break;
                    size_t at = below(in.size());
                    // `at` is inside the string, so at least one byte goes and the cut ends at the
                    // string's end at the latest: with 10 bytes and at = 7, one to three are
                    // removed.
                    in.erase(at, below(in.size() - at) + 1);
                    break;
                }
                case 2:  // insert a token
                    in.insert(below(in.size() + 1), kTokens[below(std::size(kTokens))]);
                    break;
                default: {  // duplicate a range
                    if (in.empty()) break;
                    size_t at = below(in.size());
                    // At most 64 bytes, and substr() shortens the piece at the end of the string.
                    // Tokens are shorter still, so four edits add no more than 256 bytes.
                    std::string piece = in.substr(at, below(64) + 1);
                    in.insert(below(in.size() + 1), piece);
                    break;
                }
            }
        }
        return in;
    }

   private:
    uint64_t s_;
};

// Reads the seed files of one target. A folder that cannot be opened yields an empty list through
// `ec`, which feed() turns into a test failure.
std::vector<std::string> corpus(const std::string& dir) {
    std::vector<std::string> out;
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(std::string(FUZZ_CORPUS_DIR) + "/" + dir, ec))
        if (e.is_regular_file()) names.push_back(e.path().string());
    // Directory order is not defined, and mutation picks seeds by index, so sorting keeps the
    // choice the same from machine to machine.
    std::sort(names.begin(), names.end());
    for (auto& n : names) out.push_back(engine::files::readAll(n).bytes);
    return out;
}

void feed(const char* dir, int (*target)(const uint8_t*, size_t), uint64_t seed) {
    std::vector<std::string> seeds = corpus(dir);
    // Also guards the loop below: with no seeds, below(0) would give index 0 into an empty vector.
    ASSERT_FALSE(seeds.empty()) << dir;
    Mutator m(seed);
    auto run = [&](const std::string& input) {
        // An exception is recorded with the first 200 bytes of its input and the run goes on. A
        // trap inside a target is no exception and ends the process.
        try {
            target(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        } catch (...) {
            ADD_FAILURE() << "exception for input: " << input.substr(0, 200);
        }
    };
    for (auto& s : seeds) run(s);
    for (int i = 0; i < kMutations; ++i) {
        run(m.mutate(seeds[m.below(seeds.size())]));
        // Runs after the 100th, 200th and so on, so that work and logs left by the targets do not
        // pile up over the whole run.
        if (i % 100 == 99) fuzz::settle();
    }
    // Oversized and degenerate inputs stay within the caps.
    run(std::string(size_t(17) << 20, '['));
    // Tests depth where the 17 MiB input before it tests size: 100000 open brackets are a small
    // text, but would overflow the stack of a recursive parser with no depth cap.
    run(std::string(100000, '['));
    run("");
    fuzz::settle();
}

TEST(Fuzz, SceneLoader) { feed("scene", &fuzz::sceneLoader, 11); }
TEST(Fuzz, JsonRecords) { feed("json", &fuzz::jsonRecords, 22); }
TEST(Fuzz, NodeParse) { feed("node", &fuzz::nodeParse, 33); }

struct Target {
    const char* name;
    const char* corpus;
    int (*entry)(const uint8_t*, size_t);
};

class Loaders : public ::testing::TestWithParam<Target> {};

TEST_P(Loaders, SeedsAndMutations) {
    const Target& t = GetParam();
    uint64_t seed = 44;
    // Derives the seed from the name, so a target keeps its mutations when others are added or
    // moved. A leading 'A' (65) turns 44 into 44 * 131 + 65 = 5829; overflow simply wraps in an
    // unsigned type.
    for (const char* c = t.name; *c; ++c) seed = seed * 131 + static_cast<uint8_t>(*c);
    feed(t.corpus, t.entry, seed);
}

// The closing lambda uses Target::name as the test's name, so names must be unique and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Fuzz, Loaders,
    ::testing::Values(Target{"SettingsFile", "settings", &fuzz::settingsFile},
                      Target{"Bundle", "bundle", &fuzz::bundle},
                      Target{"PromoRecords", "promo", &fuzz::promoRecords},
                      Target{"TuningRecords", "tuning", &fuzz::tuningRecords},
                      Target{"SkeletonData", "skeleton", &fuzz::skeletonData},
                      Target{"AnimatorController", "controller", &fuzz::animatorController},
                      Target{"Atlas", "atlas", &fuzz::atlas}, Target{"Material", "material", &fuzz::material},
                      Target{"PhysicsMaterial", "physmat", &fuzz::physicsMaterial},
                      Target{"PhysicsSettings", "physics", &fuzz::physicsSettings},
                      Target{"InputMap", "inputmap", &fuzz::inputMap},
                      Target{"TerrainMaterial", "terrainmat", &fuzz::terrainMaterial},
                      Target{"BuildList", "buildlist", &fuzz::buildList},
                      Target{"SortingLayers", "layers", &fuzz::sortingLayers},
                      Target{"ActivityReply", "activity", &fuzz::activityReply},
                      Target{"GeneratorDescription", "gen", &fuzz::generatorDescription},
                      Target{"LevelDescription", "level", &fuzz::levelDescription},
                      Target{"PictureHeader", "picture", &fuzz::pictureHeader},
                      Target{"SoundHeader", "sound", &fuzz::soundHeader}),
    [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
