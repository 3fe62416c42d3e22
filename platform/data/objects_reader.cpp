// Scene and template files -> prototype trees.
#include <unordered_map>

#include "platform/base/quat.h"
#include "platform/base/vec.h"
#include "platform/data/field_codec.h"
#include "platform/data/json_node.h"
#include "platform/data/objects_json.h"
#include "platform/data/resources.h"
#include "platform/data/type_registry.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

using json::Node;

// These lists serve only the unknown-key warning. A key that build handles but that is left out
// here would be read and still be reported as unknown.
constexpr std::string_view kObjectKeys[] = {"id",       "name",      "tag",        "layer",
                                            "active",   "position",  "rotation",   "scale",
                                            "template", "overrides", "components", "children"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

template <size_t N>
bool known(std::string_view key, const std::string_view (&keys)[N]) {
    for (auto k : keys)
        if (k == key) return true;
    return false;
}

// Works in two passes: build creates the objects while ids and references are collected, then
// resolveRefs fills the references in, so one may point at an object further down the file. The
// collected state is not reset, so one Reader serves one read call.
class Reader {
   public:
    explicit Reader(const ObjectsSource& src) : src_(src) {
        ctx_.file = src.file;
        ctx_.reportUnknownKeys = true;
        ctx_.loadAsset = src.loadAsset;
        // The JSON pointer is stored now because ctx_ will have moved on when the reference is
        // resolved. The address of ref is stored as well, so the field must stay in place until
        // resolveRefs has run. The lambda holds this, which ties it to this Reader at its present
        // address.
        ctx_.deferRef = [this](RefBase& ref, bool isObject, bool (*accepts)(Component*),
                               const RefSpec& spec) {
            pending_.push_back({&ref, isObject, accepts, spec, ctx_.pointer()});
        };
    }

    ObjectsResult read(std::string_view text) {
        ObjectsResult result;
        std::string error;
        Node doc = Node::tryParse(text, error);
        if (doc.isMissing()) {
            reportContentProblem(log::Kind::Error, src_.file, "", "invalid JSON at " + error);
            return result;
        }
        if (!doc.isObject()) return shapeError("expected an object with \"objects\"");
        // "format" may be left out; when present it must be the integer 1, or nothing is built.
        if (Node f = doc["format"]; !f.isMissing()) {
            int64_t v = 0;
            if (!f.getInt64(v) || v != 1) return shapeError("unsupported \"format\" (expected 1)");
        }
        Node objects = doc["objects"];
        if (!objects.isArray()) return shapeError("\"objects\" must be an array");
        ctx_.push("objects");
        for (size_t i = 0; i < objects.count(); ++i) {
            ctx_.push(i);
            // The test is on roots built, not on the index: if entry 0 of a template fails to
            // build, entry 1 can still become the root.
            if (src_.isTemplate && !roots_.empty())
                ctx_.fail("a template has one root object; this one is ignored");
            else if (SceneObject* o = build(objects[i], nullptr))
                roots_.push_back(o);
            ctx_.pop();
        }
        ctx_.pop();
        if (src_.isTemplate && roots_.empty()) {
            reportContentProblem(log::Kind::Error, src_.file, "/objects", "a template needs one root object");
            return result;
        }
        // Must wait until every root is built, since both ids_ and paths can lead to objects
        // anywhere in the file.
        resolveRefs();
        result.ok = true;
        result.problems = ctx_.failures + refProblems_;
        result.roots = roots_;
        return result;
    }

   private:
    // A reference seen while reading fields, with what is needed to resolve it later: where to
    // write the handle, which components fit, what the file asked for and where it stood in the
    // JSON.
    struct Pending {
        RefBase* ref;
        bool isObject;
        bool (*accepts)(Component*);
        RefSpec spec;
        std::string pointer;
    };

    ObjectsResult shapeError(std::string_view reason) {
        reportContentProblem(log::Kind::Error, src_.file, "", reason);
        return {};
    }

    // Reads one value with its key pushed, so that a message points at the value itself. Callers
    // apply out only when this returns true, which keeps the object's earlier value after a bad
    // one.
    template <class T>
    bool readValue(const Node& n, const char* key, T& out) {
        ctx_.push(key);
        bool ok = readField(*fieldKindOf<T>(), n, &out, ctx_);
        ctx_.pop();
        return ok;
    }

    // name, tag, layer, active and the local pose: only the keys present.
    void applyObjectKeys(const Node& o, SceneObject& obj) {
        // An absent key leaves the property alone. For a template instance that means the value
        // copied from the template stays.
        if (Node n = o["name"]; !n.isMissing()) {
            std::string v;
            if (readValue(n, "name", v)) obj.setName(std::move(v));
        }
        if (Node n = o["tag"]; !n.isMissing()) {
            std::string v;
            if (readValue(n, "tag", v)) obj.setTag(std::move(v));
        }
        if (Node n = o["layer"]; !n.isMissing()) {
            int32_t v = 0;
            if (readValue(n, "layer", v)) setLayer(obj, v, "layer");
        }
        if (Node n = o["active"]; !n.isMissing()) {
            bool v = true;
            if (readValue(n, "active", v)) obj.setActive(v);
        }
        Transform& t = obj.transform();
        if (Node n = o["position"]; !n.isMissing()) {
            Vec3 v;
            if (readValue(n, "position", v)) t.setLocalPosition(v);
        }
        if (Node n = o["rotation"]; !n.isMissing()) {
            Quat v;
            if (readValue(n, "rotation", v)) t.setLocalRotation(v);
        }
        if (Node n = o["scale"]; !n.isMissing()) {
            Vec3 v{1, 1, 1};
            if (readValue(n, "scale", v)) t.setLocalScale(v);
        }
    }

    // Pushes the key again because readValue has already popped it when the range is checked. 31
    // is accepted; 32 is reported and the object keeps its layer.
    void setLayer(SceneObject& obj, int32_t v, const char* key) {
        if (v < 0 || v > 31) {
            ctx_.push(key);
            ctx_.fail("layer must be 0-31");
            ctx_.pop();
            return;
        }
        obj.setLayer(v);
    }

    // Builds one object and, by recursion, everything below it. Null means the entry is not an
    // object or its template could not be loaded or copied; its components and children are then
    // not read either. The caller has already pushed the entry's position onto ctx_.
    SceneObject* build(const Node& o, SceneObject* parent) {
        if (!o.isObject()) {
            ctx_.fail("expected an object");
            return nullptr;
        }
        for (size_t i = 0; i < o.count(); ++i)
            if (!known(o.keyAt(i), kObjectKeys)) {
                ctx_.push(o.keyAt(i));
                ctx_.warn("unknown key '" + std::string(o.keyAt(i)) + "'");
                ctx_.pop();
            }
        bool hasId = false;
        int64_t id = 0;
        if (Node n = o["id"]; !n.isMissing()) {
            ctx_.push("id");
            // A bad or repeated id is reported but does not stop the object from being built. It
            // just gets no entry in ids_, so with two objects of id 7, references to 7 go to the
            // first.
            if (!n.isInteger() || !n.getInt64(id))
                ctx_.fail("\"id\" must be an integer");
            else if (ids_.count(id))
                ctx_.fail("duplicate id " + std::to_string(id));
            else
                hasId = true;
            ctx_.pop();
        }
        SceneObject* obj = nullptr;
        bool instance = false;
        if (Node t = o["template"]; !t.isMissing()) {
            ctx_.push("template");
            const std::string* path = t.string();
            SceneObject* proto = nullptr;
            // templateRoot may be an empty function, which would throw if called, so it is tested
            // first. The assignment inside the condition sets proto for the checks below.
            if (!path)
                ctx_.fail("\"template\" must be a resource path");
            else if (!src_.templateRoot || !(proto = src_.templateRoot(*path)))
                ctx_.fail("template '" + *path + "' could not be loaded");
            ctx_.pop();
            if (!proto) return nullptr;
            // The prototype root is shared, so the instance is a copy, and the keys and overrides
            // below change the copy alone.
            obj = copyPrototype(proto, parent);
            if (!obj) return nullptr;
            instance = true;
        } else {
            obj = World::current().createPrototype("Object", parent);
        }
        // Registered only once the object exists, and before its children are read, so a child
        // that repeats this id is caught as a duplicate.
        if (hasId) ids_[id] = obj;
        // The object's own keys go before the overrides. If both set the root's "name", the
        // override wins.
        applyObjectKeys(o, *obj);
        if (instance)
            applyOverrides(o["overrides"], *obj);
        else if (o.has("overrides")) {
            ctx_.push("overrides");
            ctx_.warn("\"overrides\" apply to template instances only");
            ctx_.pop();
        }
        // For a template instance these components are added to the ones copied from the template;
        // they do not replace them. Overrides have already run, so they cannot address a component
        // listed here.
        if (Node comps = o["components"]; !comps.isMissing()) {
            ctx_.push("components");
            if (!comps.isArray()) ctx_.fail("expected an array");
            for (size_t i = 0; i < comps.count(); ++i) {
                ctx_.push(i);
                addComponent(comps[i], *obj);
                ctx_.pop();
            }
            ctx_.pop();
        }
        if (Node children = o["children"]; !children.isMissing()) {
            ctx_.push("children");
            if (!children.isArray()) ctx_.fail("expected an array");
            for (size_t i = 0; i < children.count(); ++i) {
                ctx_.push(i);
                // The result is not needed, as only top-level objects go into roots_. A child that
                // fails is reported, and the loop goes on to its siblings.
                build(children[i], obj);
                ctx_.pop();
            }
            ctx_.pop();
        }
        return obj;
    }

    // index counts from 0 among the live components of this type, not among all components. With
    // types A, B, A and a request for A at index 1, the first A compares 0 and raises seen to 1, B
    // is skipped without counting, and the second A matches. The writer numbers components the
    // same way.
    Component* findComponent(SceneObject& obj, std::string_view type, int index) {
        int seen = 0;
        for (auto& c : obj.components())
            if (!c->destroyed() && c->typeName() == type && seen++ == index) return c.get();
        return nullptr;
    }

    void addComponent(const Node& c, SceneObject& obj) {
        if (!c.isObject()) {
            ctx_.fail("expected a component object");
            return;
        }
        // string() gives null when the value is not a string, so a missing "type" and one of the
        // wrong kind end in the same message.
        const std::string* typeName = c["type"].string();
        if (!typeName) {
            ctx_.fail("a component needs a \"type\"");
            return;
        }
        // The type is settled before anything is created, so an unknown one leaves the object
        // without a half-read component.
        const ComponentType* type = findComponentType(*typeName);
        if (!type) {
            ctx_.push("type");
            ctx_.fail("unknown component type '" + *typeName + "'");
            ctx_.pop();
            return;
        }
        for (size_t i = 0; i < c.count(); ++i)
            if (!known(c.keyAt(i), kComponentKeys)) {
                ctx_.push(c.keyAt(i));
                ctx_.warn("unknown key '" + std::string(c.keyAt(i)) + "'");
                ctx_.pop();
            }
        // A type may be registered without a create function; such a type is reported here like a
        // failed creation.
        Component* comp = type->create ? obj.addByType(*type) : nullptr;
        if (!comp) {
            ctx_.fail("component type '" + *typeName + "' cannot be created");
            return;
        }
        if (Node e = c["enabled"]; !e.isMissing()) {
            bool v = true;
            if (readValue(e, "enabled", v)) comp->setEnabled(v);
        }
        if (Node f = c["fields"]; !f.isMissing()) {
            ctx_.push("fields");
            // The fields are read straight into the new component, at the address that self gives
            // for it. References among them go through deferRef and are filled in after all
            // objects exist.
            readRecord(*type->fields(), f, type->self(comp), ctx_);
            ctx_.pop();
        }
    }

    void applyOverrides(const Node& list, SceneObject& root) {
        if (list.isMissing()) return;
        ctx_.push("overrides");
        if (!list.isArray()) ctx_.fail("expected an array");
        for (size_t i = 0; i < list.count(); ++i) {
            ctx_.push(i);
            applyOverride(list[i], root);
            ctx_.pop();
        }
        ctx_.pop();
    }

    // Changes one field of the instance. "path" picks an object below the root, and a missing or
    // empty one means the root itself. With "component" the field belongs to that component,
    // otherwise to the object. A bad override is reported and skipped; the others in the list
    // still apply.
    void applyOverride(const Node& ov, SceneObject& root) {
        const std::string* field = ov["field"].string();
        Node value = ov["value"];
        if (!ov.isObject() || !field || value.isMissing()) {
            ctx_.fail("an override needs \"field\" and \"value\"");
            return;
        }
        SceneObject* target = &root;
        if (Node p = ov["path"]; !p.isMissing()) {
            const std::string* path = p.string();
            if (!path) {
                ctx_.fail("\"path\" must be a string");
                return;
            }
            if (!path->empty()) {
                Transform* t = root.transform().find(*path);
                if (!t) {
                    ctx_.fail("no object at path '" + *path + "' in the template");
                    return;
                }
                target = &t->object();
            }
        }
        if (Node cn = ov["component"]; !cn.isMissing()) {
            const std::string* typeName = cn.string();
            int64_t index = 0;
            // "index" is optional and defaults to 0, the first component of the type. The upper
            // limit keeps the value within int for the cast below.
            if (Node in = ov["index"];
                !in.isMissing() && (!in.getInt64(index) || index < 0 || index > 1000000)) {
                ctx_.fail("\"index\" must be a small integer");
                return;
            }
            // typeName is null when "component" is not a string; the lookup is skipped then and
            // the message shows "?" in its place.
            Component* c = typeName ? findComponent(*target, *typeName, static_cast<int>(index)) : nullptr;
            if (!c) {
                ctx_.fail("no component '" + (typeName ? *typeName : std::string("?")) + "' on '" +
                          target->name() + "'");
                return;
            }
            // Declared fields are looked up before the built-in "enabled", so a component that
            // declares a field of that name gets the field set, not its enabled state.
            const Field* f = c->type().fields()->find(*field);
            ctx_.push("value");
            if (f) {
                readField(*f->kind, value, f->access(c->type().self(c)), ctx_);
            } else if (*field == "enabled") {
                bool v = true;
                if (readField(*fieldKindOf<bool>(), value, &v, ctx_)) c->setEnabled(v);
            } else {
                ctx_.fail("unknown field '" + *field + "' of " + c->typeName());
            }
            ctx_.pop();
            return;
        }
        const std::string& k = *field;
        // Only these names are passed on. applyProperty relies on this list, because its last
        // branch takes whatever is left to be a position or a scale.
        if (k == "name" || k == "tag" || k == "layer" || k == "active" || k == "position" ||
            k == "rotation" || k == "scale") {
            ctx_.push("value");
            applyProperty(k, value, *target);
            ctx_.pop();
            return;
        }
        ctx_.push("field");
        ctx_.fail("unknown object field '" + k + "'");
        ctx_.pop();
    }

    // Sets one object property from an override value. ctx_ already points at "value", so messages
    // need no further push, unlike in setLayer. The property changes only if the value reads well.
    void applyProperty(const std::string& k, const Node& value, SceneObject& obj) {
        if (k == "name" || k == "tag") {
            std::string v;
            if (!readField(*fieldKindOf<std::string>(), value, &v, ctx_)) return;
            if (k == "name")
                obj.setName(std::move(v));
            else
                obj.setTag(std::move(v));
        } else if (k == "layer") {
            int32_t v = 0;
            if (!readField(*fieldKindOf<int32_t>(), value, &v, ctx_)) return;
            if (v < 0 || v > 31) {
                ctx_.fail("layer must be 0-31");
                return;
            }
            obj.setLayer(v);
        } else if (k == "active") {
            bool v = true;
            if (readField(*fieldKindOf<bool>(), value, &v, ctx_)) obj.setActive(v);
        } else if (k == "rotation") {
            Quat q;
            if (readField(*fieldKindOf<Quat>(), value, &q, ctx_)) obj.transform().setLocalRotation(q);
        } else {
            // Just "position" and "scale" get here, as applyOverride lets no other names through.
            Vec3 v;
            if (!readField(*fieldKindOf<Vec3>(), value, &v, ctx_)) return;
            if (k == "position")
                obj.transform().setLocalPosition(v);
            else
                obj.transform().setLocalScale(v);
        }
    }

    // Finds the object a path reference names. In a template the path starts below the single root
    // and an empty path is the root. In a scene the first part is the name of a root:
    // "Car/Body/Door" splits at index 3 into the root "Car" and the path "Body/Door" below it.
    SceneObject* byPath(const std::string& path) {
        if (src_.isTemplate) {
            SceneObject* root = roots_.empty() ? nullptr : roots_.front();
            if (!root || path.empty()) return root;
            Transform* t = root->transform().find(path);
            return t ? &t->object() : nullptr;
        }
        size_t slash = path.find('/');
        std::string_view first = std::string_view(path).substr(0, slash);
        // Roots may share a name, so a failed search below one of them goes on to the next instead
        // of ending the lookup.
        for (SceneObject* r : roots_)
            if (r->name() == first) {
                // Without a slash, substr took the whole path as the first name, so the root
                // itself is the target.
                if (slash == std::string::npos) return r;
                Transform* t = r->transform().find(std::string_view(path).substr(slash + 1));
                if (t) return &t->object();
            }
        return nullptr;
    }

    // Uses the pointer saved with the reference, since ctx_ no longer stands at the field. These
    // problems are counted apart from ctx_.failures, and read adds the two together.
    void refProblem(const Pending& p, const std::string& reason) {
        ++refProblems_;
        reportContentProblem(log::Kind::Warning, src_.file, p.pointer, reason);
    }

    // Turns each stored reference into a handle, in two steps: find the object, then, for a
    // component field, the component on it. A reference that fails at either step is reported and
    // its field is left as it was.
    void resolveRefs() {
        for (const Pending& p : pending_) {
            SceneObject* target = nullptr;
            // An id takes precedence. A path given with it is relative to the object with that id,
            // while a path alone is resolved by byPath.
            if (p.spec.hasObject) {
                auto it = ids_.find(p.spec.object);
                // Objects whose own id was refused as bad or duplicate are not in ids_, so
                // references cannot reach them by id.
                if (it == ids_.end()) {
                    refProblem(p, "unresolved reference: no object with id " + std::to_string(p.spec.object));
                    continue;
                }
                target = it->second;
                if (p.spec.hasPath && !p.spec.path.empty()) {
                    Transform* t = target->transform().find(p.spec.path);
                    target = t ? &t->object() : nullptr;
                }
            } else {
                target = byPath(p.spec.path);
            }
            if (!target) {
                refProblem(p, "unresolved reference: no object at '" + p.spec.path + "'");
                continue;
            }
            // A field that refers to an object is finished here; the rest picks a component.
            if (p.isObject) {
                p.ref->id = handleOf(target);
                continue;
            }
            Component* found = nullptr;
            // A named component must exist at the given index and must also fit the field's type.
            // Without a name, the first live component that the field accepts is taken, so the
            // order of components on the object decides.
            if (!p.spec.component.empty()) {
                found = findComponent(*target, p.spec.component, p.spec.index);
                if (!found) {
                    refProblem(p, "unresolved reference: no " + p.spec.component + " #" +
                                      std::to_string(p.spec.index) + " on '" + target->name() + "'");
                    continue;
                }
                // accepts may be null, which means that the field takes a component of any type.
                if (p.accepts && !p.accepts(found)) {
                    refProblem(p, "reference to " + p.spec.component + " does not fit the field's type");
                    continue;
                }
            } else {
                for (auto& c : target->components())
                    if (!c->destroyed() && (!p.accepts || p.accepts(c.get()))) {
                        found = c.get();
                        break;
                    }
                if (!found) {
                    refProblem(p, "unresolved reference: '" + target->name() + "' has no fitting component");
                    continue;
                }
            }
            p.ref->id = handleOf(static_cast<const Component*>(found));
        }
    }

    // A reference, not a copy: the source passed to the constructor must outlive the Reader.
    const ObjectsSource& src_;
    // Carries the current JSON position. Each push needs its pop on every way out of a method, or
    // later messages and stored references would name the wrong place.
    ReadContext ctx_;
    std::vector<Pending> pending_;
    std::unordered_map<int64_t, SceneObject*> ids_;
    std::vector<SceneObject*> roots_;
    int refProblems_ = 0;
};

}  // namespace

ObjectsResult readObjectsJson(std::string_view text, const ObjectsSource& source) {
    Reader r(source);
    return r.read(text);
}

// The lambdas ask for the current ResourceStore when they are called, not when the source is made,
// so one must be available by the time a file is read.
ObjectsSource defaultObjectsSource(std::string file, bool isTemplate) {
    ObjectsSource s;
    s.file = std::move(file);
    s.isTemplate = isTemplate;
    s.templateRoot = [](const std::string& path) { return ResourceStore::current().loadTemplate(path); };
    s.loadAsset = [](const std::string& path, AssetType type) {
        return ResourceStore::current().load(path, type);
    };
    return s;
}

}  // namespace engine
