// Reads the include lines of the source tree and checks them against the layers' rules:
//   layering_check SOURCE_ROOT
// Prints one line per violation (file:line: rule: what) and exits 1 when there is any.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game libraries, lowest first: the folders each owns (the longest matching prefix wins) and the
// libraries it links directly. A library may include its own headers and those of what it links,
// directly or through another library.
struct GameLibrary {
    const char* name;
    std::vector<std::string> prefixes;
    std::vector<std::string> links;
};

// The order of entries decides nothing: libraryOf picks by prefix length and reach follows the
// names in links. A name in links without an entry of its own still counts as reachable but leads
// no further. A new top folder needs an entry here and a place in checkTree's list, since only
// listed folders are scanned.
const std::vector<GameLibrary> kGameLibraries = {
    {"game_promo_records", {"promo/PromoRecords."}, {}},
    {"game_core", {"core/"}, {"game_promo_records"}},
    {"game_terrain", {"terrain/"}, {}},
    {"game_vehicles", {"vehicles/"}, {"game_core"}},
    {"game_car_parts", {"vehicles/parts/"}, {"game_vehicles", "game_core"}},
    {"game_race", {"race/"}, {"game_vehicles", "game_terrain", "game_core"}},
    {"game_promo", {"promo/"}, {"game_core", "game_promo_records"}},
    {"game_menus", {"menus/"}, {"game_promo", "game_race", "game_vehicles", "game_core"}},
    {"game_devtools", {"devtools/"}, {"game_menus", "game_vehicles", "game_core"}},
    {"game_app",
     {"app/"},
     {"game_devtools", "game_menus", "game_promo", "game_race", "game_car_parts", "game_vehicles",
      "game_terrain", "game_core"}},
};

// Folders that may link any library: they include any header of the tree.
const std::vector<std::string> kFreeFolders = {"tests/", "bench/", "content/tools/"};

// Third-party libraries only platform/ may include.
const std::vector<std::string> kThirdParty = {"SDL",   "box2d/", "nlohmann/",
                                              "curl/", "imgui",  "backends/imgui"};

// Files of the free folders that need a third-party header, and why.
const std::map<std::string, const char*> kThirdPartyAllowed = {
    {"bench/vehicles/twin_world.cpp", "the bare-Box2D baseline of the race benchmark"},
};

// Folders of the free folders that test or measure the engine's own bridges.
const std::vector<std::string> kEngineTestFolders = {"tests/platform/", "bench/platform/", "tests/fuzz/"};

// Headers of a higher engine area that every area may include, and why; each must include no project header.
const std::map<std::string, const char*> kSharedEngineHeaders = {
    {"platform/engine/frame_hooks.h", "the table of hook orders every area adds its hooks by"},
};

// A platform header whose opening comment holds this is for its own area only.
const char* kInternalMark = "Internal to platform/";

// The file is relative to the source root with forward slashes, the line counts from 1, and the
// rule is a fixed identifier, so output can be filtered by rule while the free text differs from
// case to case.
struct Violation {
    std::string file;
    int line;
    std::string rule;
    std::string what;
};

// With start position 0, rfind can match only at the very beginning, so it never searches the rest
// of the string.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A file that can't be opened yields an empty string instead of an error. For a source file that
// means no include lines, for CMakeLists.txt no areas, and the latter stops main.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The engine areas in their order, from the top CMakeLists.txt's ENGINE_AREAS.
std::vector<std::string> engineAreas(const fs::path& root) {
    const std::string text = readFile(root / "CMakeLists.txt");
    std::smatch m;
    // The group takes everything up to the first closing bracket, line breaks included, so the
    // list may span several lines. Splitting on white space then gives one area per word, and a
    // word's position becomes its rank in checkInclude.
    if (!std::regex_search(text, m, std::regex(R"(set\(ENGINE_AREAS([^)]*)\))"))) return {};
    std::istringstream words(m[1].str());
    std::vector<std::string> out;
    for (std::string w; words >> w;) out.push_back(w);
    return out;
}

// Returns null when no library owns the path. For vehicles/parts/x.h both "vehicles/" (9
// characters) and "vehicles/parts/" (15) match, so the longer one gives game_car_parts; in the
// same way promo/PromoRecords.h goes to game_promo_records and not to game_promo.
const GameLibrary* libraryOf(const std::string& path) {
    const GameLibrary* best = nullptr;
    size_t bestLength = 0;
    for (const GameLibrary& lib : kGameLibraries)
        for (const std::string& prefix : lib.prefixes)
            if (startsWith(path, prefix) && prefix.size() > bestLength) {
                best = &lib;
                bestLength = prefix.size();
            }
    return best;
}

const GameLibrary* libraryNamed(const std::string& name) {
    for (const GameLibrary& lib : kGameLibraries)
        if (name == lib.name) return &lib;
    return nullptr;
}

// The library itself and everything it links, directly or not.
std::set<std::string> reach(const GameLibrary& lib) {
    // The set starts with the library's own name, which is what lets a library include its own
    // headers. From game_race the walk adds game_vehicles, game_terrain and game_core, and through
    // game_core also game_promo_records.
    std::set<std::string> out{lib.name};
    std::vector<std::string> todo(lib.links.begin(), lib.links.end());
    while (!todo.empty()) {
        std::string name = todo.back();
        todo.pop_back();
        // A name already in the set is not expanded again, so shared links cost one visit and even
        // a cycle in the table would end.
        if (!out.insert(name).second) continue;
        if (const GameLibrary* next = libraryNamed(name))
            todo.insert(todo.end(), next->links.begin(), next->links.end());
    }
    return out;
}

// The 9 is the length of "platform/". In platform/engine/frame_hooks.h the next slash is at 15, so
// the area is the 6 characters "engine". A file lying directly in platform/ has no area and gives
// nullopt.
std::optional<std::string> areaOf(const std::string& path) {
    if (!startsWith(path, "platform/")) return std::nullopt;
    const size_t slash = path.find('/', 9);
    if (slash == std::string::npos) return std::nullopt;
    return path.substr(9, slash - 9);
}

bool isThirdParty(const std::string& include) {
    return std::any_of(kThirdParty.begin(), kThirdParty.end(),
                       [&](const std::string& p) { return startsWith(include, p); });
}

bool inAny(const std::string& path, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return startsWith(path, p); });
}

class Checker {
   public:
    // The areas are read through root_, not through the parameter, which has been moved from by
    // then. This relies on root_ being declared before areas_, because members are initialised in
    // declaration order.
    explicit Checker(fs::path root) : root_(std::move(root)), areas_(engineAreas(root_)) {}

    bool ready() const { return !areas_.empty(); }

    void checkTree() {
        for (const char* top : {"platform", "core", "vehicles", "terrain", "race", "menus", "promo",
                                "devtools", "app", "tests", "bench", "content/tools"}) {
            if (!fs::exists(root_ / top)) continue;
            // Directory iteration has no fixed order, so the paths are collected and sorted to
            // make the report the same on each run. generic_string gives forward slashes on every
            // platform, which the prefix tests depend on.
            std::vector<std::string> files;
            for (const auto& e : fs::recursive_directory_iterator(root_ / top)) {
                const std::string ext = e.path().extension().string();
                if (e.is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl"))
                    files.push_back(fs::relative(e.path(), root_).generic_string());
            }
            std::sort(files.begin(), files.end());
            for (const std::string& f : files) checkFile(f);
        }
    }

    const std::vector<Violation>& violations() const { return violations_; }
    int files() const { return files_; }
    int includes() const { return includes_; }

   private:
    // The target of an include line ("a/b.h" or <a/b.h>), and whether it was quoted.
    static bool parseInclude(const std::string& line, std::string& target, bool& quoted) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') return false;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
        i = line.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return false;
        quoted = line[i] == '"';
        const size_t end = line.find(quoted ? '"' : '>', i + 1);
        if (end == std::string::npos) return false;
        target = line.substr(i + 1, end - i - 1);
        return true;
    }

    void checkFile(const std::string& file) {
        ++files_;
        std::istringstream lines(readFile(root_ / file));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::string target;
            bool quoted = false;
            if (!parseInclude(line, target, quoted)) continue;
            ++includes_;
            checkInclude(file, number, target, quoted);
        }
    }

    void add(const std::string& file, int line, const char* rule, const std::string& what) {
        violations_.push_back({file, line, rule, what});
    }

    // The path is resolved from the source root, not from the including file's folder. The first
    // folder must exist in the tree and so must the header; a name without a slash is never a
    // project header.
    bool projectHeader(const std::string& include) const {
        const size_t slash = include.find('/');
        return slash != std::string::npos && fs::is_directory(root_ / include.substr(0, slash)) &&
               fs::exists(root_ / include);
    }

    bool internal(const std::string& header) {
        // The false is a placeholder that the block below overwrites on the first request. Later
        // requests for the same header return the stored answer without reading the file again.
        // Only the first 1000 bytes are searched, so the mark has to stand near the top.
        auto [it, fresh] = internal_.try_emplace(header, false);
        if (fresh) {
            const std::string text = readFile(root_ / header);
            it->second = text.substr(0, 1000).find(kInternalMark) != std::string::npos;
        }
        return it->second;
    }

    // The file's place selects one of three rule sets: engine areas, free folders, then game
    // libraries. The first two return early, so their files never meet the game rules. One include
    // line can add several violations.
    void checkInclude(const std::string& file, int line, const std::string& inc, bool quoted) {
        const bool project = quoted && projectHeader(inc);
        const bool third = !project && isThirdParty(inc);
        const GameLibrary* from = libraryOf(file);
        const GameLibrary* to = project ? libraryOf(inc) : nullptr;

        if (auto area = areaOf(file)) {
            // A shared header is exempt from the area order below. If it included project headers
            // itself, a low area could reach a higher one through it.
            if (kSharedEngineHeaders.count(file) && project)
                add(file, line, "shared-engine-header-includes-nothing", file + " includes " + inc);
            if (project && !startsWith(inc, "platform/"))
                add(file, line, "platform-includes-no-game", "platform/ includes " + inc);
            if (auto target = areaOf(inc);
                project && target && *target != *area && !kSharedEngineHeaders.count(inc)) {
                // An area may include those listed before it. With the list "a b", b including a
                // compares 0 with 1 and passes, while a including b compares 1 with 0 and is
                // reported. An area missing from the list is reported as well, whichever side it
                // is on.
                const auto a = std::find(areas_.begin(), areas_.end(), *area);
                const auto b = std::find(areas_.begin(), areas_.end(), *target);
                if (a == areas_.end() || b == areas_.end() || b > a)
                    add(file, line, "engine-area-order",
                        "platform/" + *area + " includes " + inc + ", which is not below it in ENGINE_AREAS");
            }
            // Third-party headers are not checked on this path, which is how platform/ may include
            // them.
            return;
        }
        if (inAny(file, kFreeFolders)) {
            if (third && !inAny(file, kEngineTestFolders) && !kThirdPartyAllowed.count(file))
                add(file, line, "tools-include-no-third-party", inc + " outside the engine's own tests");
            return;
        }
        if (!from) return;
        if (third) add(file, line, "game-includes-no-third-party", inc + " (use platform/)");
        if (!project) return;
        if (startsWith(inc, "platform/") && internal(inc))
            add(file, line, "game-includes-no-engine-internal", inc + " is internal to its engine area");
        if (inAny(inc, kFreeFolders)) add(file, line, "game-includes-no-test-or-tool", inc);
        // The pointer is null for platform/ headers, so a game library may include any of them
        // that is not marked internal. For the others the target must be in the linked set: race/
        // including a core/ header passes, core/ including a race/ header is reported.
        if (to && !reach(*from).count(to->name))
            add(file, line, "game-library-order",
                std::string(from->name) + " includes " + inc + " of " + to->name +
                    ", which it does not link");
    }

    fs::path root_;
    std::vector<std::string> areas_;
    std::vector<Violation> violations_;
    std::map<std::string, bool> internal_;
    int files_ = 0;
    int includes_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layering_check SOURCE_ROOT\n");
        return 2;
    }
    Checker checker(argv[1]);
    // Without the list, every include from one area to another would be reported as out of order,
    // so the run stops here. Exit code 2 marks a run that could not check, apart from 1 for
    // violations found.
    if (!checker.ready()) {
        std::fprintf(stderr, "layering_check: no set(ENGINE_AREAS ...) in %s/CMakeLists.txt\n", argv[1]);
        return 2;
    }
    checker.checkTree();
    for (const Violation& v : checker.violations())
        std::printf("%s:%d: %s: %s\n", v.file.c_str(), v.line, v.rule.c_str(), v.what.c_str());
    std::printf("layering_check: %d files, %d include lines, %zu violation%s\n", checker.files(),
                checker.includes(), checker.violations().size(), checker.violations().size() == 1 ? "" : "s");
    return checker.violations().empty() ? 0 : 1;
}
