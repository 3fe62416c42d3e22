// terraingen --out DIR [--stamp FILE]: writes DIR/Textures/Terrain/<name>_edge.png and <name>_fill.png for
// every terrain material. The same build always writes the same bytes; unchanged files are left alone.
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/tools/contentgen/placeholder_media.h"
#include "content/tools/terraingen/terrain_pictures.h"
#include "platform/data/files.h"

// Draws two pictures per palette, encodes each as PNG and compares the bytes with the file on disk
// before writing. The stamp, when asked for, comes last, because it holds the list of paths
// gathered along the way. Exit code 2 means bad arguments, 1 means at least one picture could not
// be written.
int main(int argc, char** argv) {
    std::string out, stamp;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last, without its value, fails this test and ends in the usage message.
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else {
            std::fprintf(stderr, "usage: terraingen --out DIR [--stamp FILE]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "terraingen: --out is required\n");
        return 2;
    }
    std::string dir = out + "/Textures/Terrain";
    engine::files::createDirectories(dir);
    int failures = 0;
    std::string list;
    auto write = [&](const std::string& file, const contentgen::Image& img) {
        std::string bytes = contentgen::encodePng(img);
        engine::files::ReadResult old = engine::files::readAll(file);
        std::string why;
        // An old file that can't be read counts as changed. A failed write is only counted, so the
        // remaining pictures are still tried.
        if ((!old || old.bytes != bytes) && !engine::files::writeReplace(file, bytes, &why)) {
            std::fprintf(stderr, "terraingen: cannot write %s: %s\n", file.c_str(), why.c_str());
            ++failures;
        }
        // Unchanged files are listed too, so the list doesn't depend on what was already on disk.
        list += file + "\n";
    };
    for (const terraingen::Palette& p : terraingen::palettes()) {
        write(dir + "/" + p.name + "_edge.png", terraingen::edgeAtlas(p));
        write(dir + "/" + p.name + "_fill.png", terraingen::fillPicture(p));
    }
    if (!stamp.empty()) engine::files::writeReplace(stamp, list);
    return failures == 0 ? 0 : 1;
}
