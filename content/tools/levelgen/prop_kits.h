#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/tools/levelgen/scene_json.h"
#include "platform/data/json_node.h"

namespace levelgen {

// One prop kit of a level description: kind, position on the road, name and the entry's parameters.
struct KitInput {
    std::string kind;
    std::string name;
    double x = 0, y = 0;
    engine::json::Node params;
};

// What the kits need of the level being built.
struct KitContext {
    std::function<std::optional<double>(double)> groundAt;
    int64_t* lastId = nullptr;
};

// The objects of one kit and the x range it takes.
struct KitResult {
    std::vector<J> objects;
    double minX = 0, maxX = 0;
    std::string error;  // a broken rule
};

// Whether the kind is one of the prop kits built here.
bool isKitKind(const std::string& kind);
// The default name of the n-th prop (1-based) of a kind; `boards` counts the speed boards so far.
std::string defaultKitName(const std::string& kind, int n, int boards);
KitResult buildKit(const KitInput& input, KitContext& context);
// Rules over the whole scene's objects: components that need a renderer of their own, the DownBox's board.
std::optional<std::string> checkKitRules(const std::vector<J>& sceneObjects);

}  // namespace levelgen
