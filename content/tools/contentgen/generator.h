#pragma once

#include <string>
#include <vector>

namespace contentgen {

struct Options {
    std::vector<std::string> inputs;         // *.gen.json files
    std::string outDir;                      // resources are written under outDir/<path><suffix>
    std::vector<std::string> resourceRoots;  // where the bases of template families are looked up
};

struct Result {
    std::vector<std::string> written;  // resource files, sorted
    std::vector<std::string> errors;   // "file: /json/pointer: reason"
};

// Pictures (PNG), atlases (PNG + .atlas.json), sounds (WAV) and template families from the inputs. The
// same inputs always give the same bytes.
Result generate(const Options& options);

}  // namespace contentgen
