// Generates placeholder content: contentgen --out DIR [--resources DIR]... INPUT.gen.json...
// Writes DIR/<path>.png, .atlas.json, .wav and .template.json, and DIR/../contentgen.stamp; prints errors
// and exits 1 when an input is wrong.
#include <cstdio>
#include <string>

#include "content/tools/contentgen/generator.h"
#include "platform/data/files.h"

int main(int argc, char** argv) {
    contentgen::Options o;
    std::string stamp;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option counts only when a value follows it, and the next argument is taken as that
        // value whatever it looks like. A trailing --out therefore falls through to the dash
        // branch and ends in the usage text with exit code 2.
        if (a == "--out" && i + 1 < argc)
            o.outDir = argv[++i];
        else if (a == "--resources" && i + 1 < argc)
            o.resourceRoots.push_back(argv[++i]);
        else if (a == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr,
                         "usage: contentgen --out DIR [--resources DIR]... [--stamp FILE] INPUT...\n");
            return 2;
        } else
            o.inputs.push_back(a);
    }
    if (o.outDir.empty()) {
        std::fprintf(stderr, "contentgen: --out is required\n");
        return 2;
    }
    engine::files::createDirectories(o.outDir);
    contentgen::Result r = contentgen::generate(o);
    for (auto& e : r.errors) std::fprintf(stderr, "%s\n", e.c_str());
    // Errors return before the stamp is written, so a failed run leaves an earlier stamp as it
    // was. A successful run lists the written files in it, one per line.
    if (!r.errors.empty()) return 1;
    if (!stamp.empty()) {
        std::string list;
        for (auto& f : r.written) list += f + "\n";
        engine::files::writeReplace(stamp, list);
    }
    return 0;
}
