// Checks the game's content: validate [--content DIR] [--resources DIR]... [--data DIR]
// Prints one line per problem (file, JSON pointer, reason) and exits 1 when there is any.
#include <cstdio>
#include <string>

#include "content/tools/validate/registrations.h"
#include "platform/data/paths.h"
#include "platform/data/validator.h"
#include "platform/engine/headless.h"

// Collects the folders to check from the arguments, sets up a headless engine, registers the
// content types and runs the validator over them. Problems go to standard output, followed by a
// count that is printed even when it is zero. Exit code 2 means bad arguments, apart from the 1
// for content problems.
int main(int argc, char** argv) {
    engine::validator::Options o;
    o.contentRoot = engine::paths::contentRoot();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc)
            o.contentRoot = argv[++i];
        else if (a == "--resources" && i + 1 < argc)
            o.resourceRoots.push_back(argv[++i]);
        else if (a == "--data" && i + 1 < argc)
            o.dataDir = argv[++i];
        else {
            std::fprintf(stderr, "usage: validate [--content DIR] [--resources DIR]... [--data DIR]\n");
            return 2;
        }
    }
    // Defaults are filled in after parsing, so any --resources replaces the default roots instead
    // of adding to them.
    if (o.resourceRoots.empty()) o.resourceRoots = engine::paths::resourceRoots();
    // Built from the final content root: --content game alone gives game/data.
    if (o.dataDir.empty()) o.dataDir = o.contentRoot + "/data";

    engine::log::setEcho(false);
    engine::EngineOptions eo;
    eo.device.readOnlyDir = o.dataDir;
    engine::Headless headless(eo);
    validate_tool::registerAllTypes();
    auto problems = engine::validator::run(o);
    for (auto& p : problems) std::printf("%s\n", engine::validator::format(p).c_str());
    std::printf("%zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                o.contentRoot.c_str());
    return problems.empty() ? 0 : 1;
}
