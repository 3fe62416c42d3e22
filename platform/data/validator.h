#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::validator {

// One problem: the file, a JSON pointer (or object path) into it, and the reason.
struct Problem {
    std::string file;
    std::string pointer;
    std::string reason;
};
std::string format(const Problem& p);  // "file: pointer: reason"

struct Options {
    std::string contentRoot;                 // holds project/build.json and scenes/
    std::vector<std::string> resourceRoots;  // searched in order, as the game does
    std::string dataDir;                     // read-only data: every .bundle here must open
};

class Context {
   public:
    explicit Context(const Options& o) : options(o) {}
    const Options& options;
    std::vector<std::string> buildList;  // filled before the rules run
    std::vector<Problem> problems;
    void report(std::string file, std::string pointer, std::string reason);
};

// Rules run after the built-in ones (build list, scenes, resources, bundles, field kinds).
using Rule = std::function<void(Context&)>;
void addRule(std::string name, Rule rule);

// Runs every rule over the content. Needs a running engine, whose resource store searches the options'
// folders during the run (the global roots are left alone). Registered component types decide what
// resolves.
std::vector<Problem> run(const Options& options);

}  // namespace engine::validator
