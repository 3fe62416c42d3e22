/*
 * Loads a project's content through the engine's own loaders and collects whatever goes wrong as a
 * list of problems. run() points the resource store at the given folders and listens to loader
 * reports and the log. It then goes through the build list, bundles, scenes, resources, bundle
 * entries and field types, and last the added rules. NameChecker walks loaded object trees for
 * text fields that name scenes or resources. The order matters: bundles add to the known scene
 * names before any tree is checked, and the listeners and folders are put back at the end.
 */
#include "platform/data/validator.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/base/log.h"
#include "platform/data/bundle.h"
#include "platform/data/field_codec.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/objects_json.h"
#include "platform/data/resources.h"
#include "platform/data/type_registry.h"
#include "platform/scene/world.h"

namespace engine::validator {
namespace {

namespace fs = std::filesystem;

// Built on first use, so addRule() also works during static initialisation.
std::vector<std::pair<std::string, Rule>>& rules() {
    static std::vector<std::pair<std::string, Rule>> r;
    return r;
}

// Gives paths relative to dir with forward slashes, such as "caves/one.scene.json". An empty
// suffix matches every regular file, a missing folder gives an empty list, and an error while
// advancing ends the walk with what was found so far.
std::vector<std::string> filesUnder(const std::string& dir, std::string_view suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!files::dirExists(dir)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string rel = fs::relative(it->path(), dir).generic_string();
        if (rel.size() >= suffix.size() &&
            rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(rel);
    }
    // Directory order differs between file systems; sorting makes the problems come out in the
    // same order everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

// An atlas and the picture it names under its own path are one resource: the atlas's sheet.
bool isAtlasWithItsPicture(const std::string& path, const std::vector<std::string>& filesOfPath) {
    // Excuses one case of two files under one path: for "ui/icons", an atlas file and a texture
    // file, where the atlas's "texture" text is exactly "ui/icons". A third file, or an atlas that
    // cannot be read or names another picture, makes this false and the duplicate is reported.
    if (filesOfPath.size() != 2) return false;
    const std::string* atlas = nullptr;
    bool picture = false;
    for (const std::string& f : filesOfPath) {
        AssetType t = ResourceStore::typeOfFile(f);
        if (t == AssetType::Atlas) atlas = &f;
        picture = picture || t == AssetType::Texture;
    }
    if (!atlas || !picture) return false;
    files::ReadResult r = files::readText(*atlas);
    std::string why;
    json::Node doc = r ? json::Node::tryParse(r.bytes, why) : json::Node();
    const std::string* texture = doc["texture"].string();
    return texture && *texture == path;
}

// Checks the text fields that name scenes and resources, through records and lists.
class NameChecker {
   public:
    // The scene names are taken by value, so names added to the caller's set afterwards are not
    // seen.
    NameChecker(Context& ctx, std::set<std::string> scenes) : ctx_(ctx), scenes_(std::move(scenes)) {}

    // Walks the tree with its own stack instead of recursion, so deep hierarchies do not use up
    // the call stack. Each entry carries the object's path from the root, which yields places such
    // as "Level/Door [Lock] keys/0" in the reports.
    void tree(const std::string& file, const SceneObject* root) {
        std::vector<std::pair<const SceneObject*, std::string>> stack{{root, root->name()}};
        while (!stack.empty()) {
            auto [o, path] = stack.back();
            stack.pop_back();
            for (auto& c : o->components()) {
                const FieldList* list = c->type().fields();
                // A type without a field list has nothing to check and is passed over.
                if (list) record(file, path + " [" + c->typeName() + "]", *list, c->type().self(c.get()));
            }
            for (Transform* ch : o->transform().children())
                stack.emplace_back(&ch->object(), path + "/" + ch->object().name());
        }
    }

   private:
    void record(const std::string& file, const std::string& where, const FieldList& list, void* self) {
        for (const Field& f : list.fields) value(file, where + " " + f.name, f, *f.kind, f.access(self));
    }

    // Follows the field's kind down to plain strings. List elements keep the outer field f, so a
    // list marked as resource names has each element checked with the same prefix and asset type.
    // A nested record goes back to record(), where its inner fields bring their own markings.
    void value(const std::string& file, const std::string& where, const Field& f, const FieldKind& k,
               void* p) {
        if (k.category == FieldKind::Category::Sequence) {
            size_t n = k.size(p);
            for (size_t i = 0; i < n; ++i)
                value(file, where + "/" + std::to_string(i), f, *k.element, k.at(p, i));
        } else if (k.category == FieldKind::Category::Record && k.record) {
            record(file, where, *k.record(), p);
        } else if (k.type == typeid(std::string) && f.nameKind != 0) {
            check(file, where, f, *static_cast<const std::string*>(p));
        }
    }

    void check(const std::string& file, const std::string& where, const Field& f, const std::string& name) {
        // An empty name means that nothing is referenced, which is allowed.
        if (name.empty()) return;
        if (f.nameKind == static_cast<int>(NameKind::Scene)) {
            if (!scenes_.count(name))
                ctx_.report(file, where, "scene '" + name + "' is not in the build list");
            return;
        }
        if (f.nameKind != static_cast<int>(NameKind::Resource)) return;
        // The stored text can be shorter than the resource path: prefix "icons/" and name "sword"
        // look for "icons/sword". A file of the wrong type does not count, so a field that wants
        // an atlas is not satisfied by a texture alone.
        std::string path = f.namePrefix + name;
        auto type = static_cast<AssetType>(f.assetType);
        ResourceStore& store = ResourceStore::current();
        bool found = false;
        for (const std::string& file2 : store.filesFor(path))
            if (type == AssetType::Any || ResourceStore::typeOfFile(file2) == type) found = true;
        if (!found)
            ctx_.report(file, where,
                        "resource '" + path + "' (" +
                            assetTypeName(type == AssetType::Any ? AssetType::Any : type) + ") not found");
    }

    Context& ctx_;
    std::set<std::string> scenes_;
};

}  // namespace

std::string format(const Problem& p) {
    // An empty pointer stands for the whole file and prints as "/".
    return p.file + ": " + (p.pointer.empty() ? "/" : p.pointer) + ": " + p.reason;
}

void Context::report(std::string file, std::string pointer, std::string reason) {
    problems.push_back({std::move(file), std::move(pointer), std::move(reason)});
}

// Rules run in the order they were added, and adding the same name twice keeps both.
void addRule(std::string name, Rule rule) { rules().emplace_back(std::move(name), std::move(rule)); }

std::vector<Problem> run(const Options& options) {
    Context ctx(options);
    // The running engine's store searches the options' folders for this run; the global roots stay.
    ResourceStore& store = ResourceStore::current();
    // This has to be a copy taken before setRoots(), since it is what the store gets back at the
    // end of the run.
    const std::vector<std::string> previousRoots = store.ownRoots();
    store.setRoots(options.resourceRoots);

    // Everything the loaders report becomes a problem; other warnings and errors too.
    std::set<std::string> structured;
    // The sink keeps the text of each structured problem as "file: pointer: reason" so that the
    // log listener below can drop a log line with the same text. The two texts must match exactly,
    // or the problem is listed twice.
    int sink = addContentProblemSink([&](const ContentProblem& p) {
        ctx.report(p.file, p.pointer, p.reason);
        structured.insert(p.file + ": " + p.pointer + ": " + p.reason);
    });
    // Both listeners capture locals of this function by reference and so must be removed before it
    // returns.
    int logs = log::subscribe([&](const std::string& text, const std::string&, log::Kind kind) {
        if (kind == log::Kind::Info) return;
        if (structured.count(text)) return;
        ctx.report("(log)", "", text);
    });

    // Build list: every scene has a file.
    std::string buildFile = options.contentRoot + "/project/build.json";
    files::ReadResult build = files::readText(buildFile);
    json::Node doc;
    std::string error;
    if (build) doc = json::Node::tryParse(build.bytes, error);
    if (!build)
        ctx.report(buildFile, "", build.error);
    else if (!doc["scenes"].isArray())
        ctx.report(buildFile, "",
                   error.empty() ? "expected {\"scenes\": [...]}" : "invalid JSON at " + error);
    for (size_t i = 0; i < doc["scenes"].count(); ++i) {
        const std::string* name = doc["scenes"][i].string();
        std::string ptr = "/scenes/" + std::to_string(i);
        // An entry that is not a string, or whose file name safeJoin() refuses, is reported and
        // kept out of the build list, so the code below does not form a path from it.
        if (!name || !files::safeJoin("", *name + ".scene.json")) {
            ctx.report(buildFile, ptr, "not a scene name");
            continue;
        }
        if (std::find(ctx.buildList.begin(), ctx.buildList.end(), *name) != ctx.buildList.end())
            ctx.report(buildFile, ptr, "'" + *name + "' is listed twice");
        // A name that is listed twice or has no file is still added. References to it then count
        // as known, and the one mistake is not reported again at each use.
        ctx.buildList.push_back(*name);
        if (!files::exists(options.contentRoot + "/scenes/" + *name + ".scene.json"))
            ctx.report(buildFile, ptr, "scene '" + *name + "' has no file scenes/" + *name + ".scene.json");
    }

    // Bundles first: their scene names count as known scenes.
    std::set<std::string> sceneNames(ctx.buildList.begin(), ctx.buildList.end());
    // Opened bundles are kept until the end because their entries are checked after the scenes and
    // resources.
    std::vector<std::shared_ptr<Bundle>> bundles;
    for (const std::string& rel : filesUnder(options.dataDir, ".bundle")) {
        std::string file = options.dataDir + "/" + rel;
        std::string why;
        auto b = Bundle::openNow(file, why);
        if (!b) {
            ctx.report(file, "", why);
            continue;
        }
        for (auto& n : b->sceneNames()) sceneNames.insert(n);
        bundles.push_back(b);
    }
    NameChecker names(ctx, sceneNames);
    World& world = World::current();

    // Scenes.
    for (const std::string& rel : filesUnder(options.contentRoot + "/scenes", ".scene.json")) {
        std::string file = options.contentRoot + "/scenes/" + rel;
        files::ReadResult r = files::readText(file);
        if (!r) {
            ctx.report(file, "", r.error);
            continue;
        }
        // Problems inside the scene reach the list through the sink. Each root is destroyed right
        // after its check, so the loaded scenes do not pile up in the world.
        ObjectsResult objects = readObjectsJson(r.bytes, defaultObjectsSource(file, false));
        for (SceneObject* root : objects.roots) {
            names.tree(file, root);
            world.destroyNow(root);
        }
    }

    // Resources: duplicates, templates, JSON texts, and files of registered types.
    std::map<std::string, std::vector<std::string>> byPath;
    for (const std::string& root : options.resourceRoots)
        for (const std::string& rel : filesUnder(root, "")) {
            std::string path;
            // AssetType::Any here means that the file has no known resource type, so it is left
            // out of the checks.
            if (ResourceStore::typeOfFile(rel, &path) == AssetType::Any) continue;
            // Files from all roots are grouped by resource path. If two roots both hold a file for
            // "ui/logo", the group has two members and is reported as a duplicate.
            byPath[path].push_back(root + "/" + rel);
        }
    for (auto& [path, filesOfPath] : byPath) {
        if (filesOfPath.size() > 1 && !isAtlasWithItsPicture(path, filesOfPath)) {
            std::string list;
            for (auto& f : filesOfPath) list += (list.empty() ? "" : ", ") + f;
            ctx.report(filesOfPath.front(), "", "resource path '" + path + "' has several files: " + list);
        }
        for (const std::string& file : filesOfPath) {
            AssetType type = ResourceStore::typeOfFile(file);
            if (type == AssetType::Template) {
                if (SceneObject* root = store.loadTemplate(path)) names.tree(file, root);
            } else if (type == AssetType::Text && file.size() > 5 &&
                       file.compare(file.size() - 5, 5, ".json") == 0) {
                files::ReadResult r = files::readText(file);
                std::string why;
                // Text resources are loaded as plain text, so broken JSON in a .json file would
                // otherwise go unnoticed here. The length test above keeps the subtraction from
                // wrapping on short names.
                if (r && json::Node::tryParse(r.bytes, why).isMissing())
                    ctx.report(file, "", "invalid JSON at " + why);
            } else if (type != AssetType::Text && ResourceStore::hasLoader(type)) {
                store.load(path, type);  // a registered loader reports what it cannot read
            }
        }
    }

    // Bundle entries resolve.
    for (auto& b : bundles)
        for (const BundleEntry& e : b->entries()) {
            if (e.kind == BundleEntryKind::Scene) {
                auto bytes = b->sceneBytes(e.name);
                ObjectsResult objects = readObjectsJson(
                    bytes ? *bytes : std::string(), defaultObjectsSource(b->file() + ":" + e.name, false));
                for (SceneObject* root : objects.roots) world.destroyNow(root);
            } else if (e.kind == BundleEntryKind::Template) {
                // The cast gives null both when nothing loads and when the asset is of another
                // class, so one report covers both.
                auto t = std::dynamic_pointer_cast<TemplateAsset>(b->loadAsset(e.name, AssetType::Template));
                if (!t)
                    ctx.report(b->file(), e.name, "template entry does not load");
                else
                    names.tree(b->file() + ":" + e.name, t->root());
            }
        }

    // Every field of every registered component type can be read and written.
    for (const ComponentType* t : componentTypes())
        if (const FieldList* list = t->fields ? t->fields() : nullptr)
            for (const Field& f : list->fields)
                if (!hasCodec(*f.kind))
                    ctx.report("(types)", t->name + "." + f.name, "the field's type has no JSON form");

    // Added rules run while the listeners are attached and the folders are still switched, so
    // warnings they cause are collected too. They see the full build list and the problems found
    // so far.
    for (auto& [name, rule] : rules()) rule(ctx);

    log::unsubscribe(logs);
    removeContentProblemSink(sink);
    store.setRoots(previousRoots);
    return ctx.problems;
}

}  // namespace engine::validator
