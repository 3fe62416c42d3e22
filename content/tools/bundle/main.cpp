// Packs files into an asset bundle: bundle -o OUT.bundle -C ROOT [FILE...]
// FILEs are relative to ROOT; without any, every file under ROOT is packed (sorted, so the output is the
// same for the same input). Entry names and kinds come from the file names.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/bundle_format.h"
#include "platform/data/files.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::fprintf(stderr, "usage: bundle -o OUT.bundle -C ROOT [FILE...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, root;
    std::vector<std::string> rels;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option needs a value after it. A trailing "-o" fails the argc test, falls through to
        // the dash branch and ends in the usage text with exit code 2.
        if (a == "-o" && i + 1 < argc)
            out = argv[++i];
        else if (a == "-C" && i + 1 < argc)
            root = argv[++i];
        else if (!a.empty() && a[0] == '-')
            return usage();
        else
            rels.push_back(a);
    }
    if (out.empty() || root.empty()) return usage();
    if (rels.empty()) {
        std::error_code ec;
        // With ec passed in, a failed open or increment ends the loop without throwing, and the
        // check after it reports the failure. Generic strings use forward slashes, so names do not
        // depend on the platform.
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) rels.push_back(fs::relative(it->path(), root).generic_string());
        if (ec) {
            std::fprintf(stderr, "bundle: cannot list %s: %s\n", root.c_str(), ec.message().c_str());
            return 1;
        }
        std::sort(rels.begin(), rels.end());
    }
    std::vector<engine::BundleInput> inputs;
    for (auto& rel : rels) {
        auto full = engine::files::safeJoin(root, rel);
        if (!full) {
            std::fprintf(stderr, "bundle: unsafe file name '%s'\n", rel.c_str());
            return 1;
        }
        engine::files::ReadResult r = engine::files::readAll(*full, engine::kBundleMaxFile);
        if (!r) {
            std::fprintf(stderr, "bundle: %s: %s\n", full->c_str(), r.error.c_str());
            return 1;
        }
        engine::BundleInput in;
        // One call gives both the kind and, through its second argument, the entry's name.
        in.kind = engine::bundleKindForFile(rel, in.name);
        in.bytes = std::move(r.bytes);
        inputs.push_back(std::move(in));
    }
    std::string error;
    // The bundle is packed whole in memory before the output is touched, so a bad input leaves an
    // earlier bundle as it was.
    auto bytes = engine::packBundle(inputs, error);
    if (!bytes) {
        std::fprintf(stderr, "bundle: %s\n", error.c_str());
        return 1;
    }
    // "out/a.bundle" has the parent "out"; a bare "a.bundle" has none, and there is no directory
    // to make.
    fs::path parent = fs::path(out).parent_path();
    if (!parent.empty()) engine::files::createDirectories(parent.string());
    if (!engine::files::writeReplace(out, *bytes, &error)) {
        std::fprintf(stderr, "bundle: cannot write %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
