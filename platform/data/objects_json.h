#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/asset.h"
#include "platform/scene/scene_object.h"

namespace engine {

// Where a scene or template file is read from and how the names in it resolve.
struct ObjectsSource {
    std::string file = "objects";  // for messages
    bool isTemplate = false;       // paths start below the root, and there is one root
    // Nested templates by resource path: the shared prototype root, or null.
    std::function<SceneObject*(const std::string& path)> templateRoot;
    std::function<std::shared_ptr<Asset>(const std::string& path, AssetType type)> loadAsset;
};

struct ObjectsResult {
    bool ok = false;  // the file was read; bad objects and fields inside are skipped and counted
    int problems = 0;
    std::vector<SceneObject*> roots;  // inert prototypes, in file order
};

// Builds the objects of a scene or template file as prototypes, in file order (pre-order), then resolves
// references. Problems are logged as "file: /json/pointer: reason". With a default source, nested templates
// and assets come from the running engine's ResourceStore.
ObjectsResult readObjectsJson(std::string_view text, const ObjectsSource& source);
ObjectsSource defaultObjectsSource(std::string file, bool isTemplate);

// The same format for the given trees: ids numbered in pre-order from 1; references to objects outside
// them are written as null.
std::string writeObjectsJson(const std::vector<const SceneObject*>& roots, int indent = 2);

// A deep copy of a prototype tree as another prototype (under parent, a prototype, when given), with
// references inside the tree remapped to the copy.
SceneObject* copyPrototype(const SceneObject* source, SceneObject* parent = nullptr);

}  // namespace engine
