// Expands level descriptions into race scenes:
//   levelgen --out content/scenes [--resources DIR]... content/levels/a.level.json ...
// Every description is checked first; when one is refused, nothing is written.
#include <cstdio>
#include <string>
#include <vector>

#include "content/tools/levelgen/level_generator.h"
#include "platform/data/files.h"

// Works in two passes: every input is read and generated into results, then the files are written.
// Exit status is 2 for bad usage, 1 for a refused input or failed write, and 0 when every scene is
// written.
int main(int argc, char** argv) {
    std::string out;
    std::vector<std::string> roots, inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given as the last argument has no value to take, so it falls through and is
        // treated as an input file.
        if ((a == "--out" || a == "--resources") && i + 1 < argc)
            (a == "--out" ? out : roots.emplace_back()) = argv[++i];
        else
            inputs.push_back(a);
    }
    if (out.empty() || inputs.empty()) {
        std::fprintf(stderr, "usage: levelgen --out DIR [--resources DIR]... description.level.json...\n");
        return 2;
    }
    std::vector<levelgen::Result> results;
    bool ok = true;
    for (const std::string& file : inputs) {
        engine::files::ReadResult text = engine::files::readText(file);
        if (!text) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), text.error.c_str());
            ok = false;
            continue;
        }
        results.push_back(levelgen::generate(text.bytes, file, roots));
        if (!results.back().ok) {
            std::fprintf(stderr, "%s\n", results.back().error.c_str());
            ok = false;
        }
    }
    // Checked after the loop, so one run reports the refusals of all inputs.
    if (!ok) return 1;
    for (const levelgen::Result& r : results) {
        std::string path = out + "/" + r.scene + ".scene.json";
        // A failure here stops the run, but scenes written earlier in this loop stay.
        if (!engine::files::writeReplace(path, r.text)) {
            std::fprintf(stderr, "%s: could not be written\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
