/*
 * Checks the content of templates and scenes and reports setups that the menu code cannot work
 * with. parentsRule finds the files and loads their objects, and checkFile passes each root to
 * checkParentsObjects, which visits the whole tree and collects messages from the helpers. The
 * helpers only append text and know nothing of files; checkFile adds the file name.
 * checkParentsObjects can therefore also be used on an object tree without a validator context.
 */
#include "menus/parents/ParentsRules.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "core/app/App.h"
#include "core/ui/ViewBase.h"
#include "menus/parents/NumLockView.h"
#include "menus/parents/ParentInterface.h"
#include "menus/rate/CenterRate.h"
#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/resources.h"
#include "platform/data/validator.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "promo/AddressRule.h"

namespace game {
namespace {

// CodeOf is called with 0 up to this number less one, so it has to follow the list of codes there.
constexpr int kLanguageCodes = 26;
constexpr const char* kTemplateSuffix = ".template.json";

void eachObject(const engine::SceneObject& root, const std::function<void(const engine::SceneObject&)>& fn) {
    // An explicit stack replaces recursion, so a deep tree does not use up the call stack. The
    // root itself is visited first, and of several children the last one comes first.
    std::vector<const engine::Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        const engine::Transform* t = stack.back();
        stack.pop_back();
        fn(t->object());
        for (const engine::Transform* c : t->children()) stack.push_back(c);
    }
}

bool hasChild(const engine::SceneObject& parent, const std::string& name) {
    // Direct children only; a matching name deeper in the tree does not count.
    for (const engine::Transform* c : parent.transform().children())
        if (c->object().name() == name) return true;
    return false;
}

void checkLanguageChildren(const engine::SceneObject& o, const char* field, const engine::SceneObject* entry,
                           std::vector<std::string>& out) {
    const std::string where = o.name() + ": ParentInterface: " + field;
    if (!entry) {
        out.push_back(where + " is not set");
        return;
    }
    // Each missing code gets its own message, so one run lists all the gaps of an entry.
    for (int i = 0; i < kLanguageCodes; ++i) {
        const std::string code = ViewBase::CodeOf(i);
        if (!hasChild(*entry, code)) out.push_back(where + " has no child \"" + code + "\"");
    }
}

void checkGate(const engine::SceneObject& o, const NumLockView& gate, std::vector<std::string>& out) {
    const std::string where = o.name() + ": NumLockView: ";
    size_t answers = 0, labels = 0;
    // Set references are counted apart from the list size: three slots with one empty give size 3
    // but answers 2, and are reported.
    for (const auto& a : gate._Anses) answers += a.get() ? 1 : 0;
    for (const auto& l : gate._AnsNums) labels += l.get() ? 1 : 0;
    if (gate._Anses.size() != 3 || answers != 3 || gate._AnsNums.size() != 3 || labels != 3) {
        out.push_back(where + "needs 3 answers and 3 labels");
        // Stopping here lets the parent check below use each answer without testing it for null.
        return;
    }
    const engine::SceneObject* place = gate._QuePos.get();
    if (!place) {
        out.push_back(where + "_QuePos is not set");
        return;
    }
    // The right answer flies to the local position of _QuePos, which is the same spot only under
    // the same parent. One message is enough for the gate, so the first mismatch ends the check.
    for (const auto& a : gate._Anses)
        if (a->transform().parent() != place->transform().parent()) {
            out.push_back(where + "_QuePos and the answers need one parent");
            return;
        }
}

void checkAddresses(const engine::SceneObject& o, const App& app, std::vector<std::string>& out) {
    // Each field is listed by hand with the name used in messages; a new address in App is checked
    // only once it is added here.
    const std::pair<const char*, const std::string*> fields[] = {
        {"_RateUrlApplePay", &app._RateUrlApplePay},
        {"_RateUrlGoogleFree", &app._RateUrlGoogleFree},
        {"_RateUrlAmazonFree", &app._RateUrlAmazonFree},
        {"_RateUrlHuaWeiFree", &app._RateUrlHuaWeiFree},
        {"_RateUrlGooglePaid", &app._RateUrlGooglePaid},
        {"_RateUrlAmazonPaid", &app._RateUrlAmazonPaid},
        {"_RateUrlHuaWeiPaid", &app._RateUrlHuaWeiPaid},
        {"_AdHostGoogle", &app._AdHostGoogle},
        {"_AdHostAmazon", &app._AdHostAmazon},
        {"_AdHostHuaWei", &app._AdHostHuaWei},
        {"_AdHostApple", &app._AdHostApple},
        {"_ActivityUrlA", &app._ActivityUrlA},
        {"_ActivityUrlB", &app._ActivityUrlB},
        {"_ContactUrl", &app._ContactUrl},
        {"_TermsUrl", &app._TermsUrl},
        {"_PrivacyUrl", &app._PrivacyUrl},
        {"_ChannelPrivacyUrl", &app._ChannelPrivacyUrl},
        {"_ReportUrl", &app._ReportUrl},
        {"_IcpUrl", &app._IcpUrl}};
    for (const auto& [name, value] : fields) {
        // An empty address counts as not set and is no problem.
        if (value->empty()) continue;
        if (std::optional<std::string> why = AddressRefusal(*value))
            out.push_back(o.name() + ": App: " + name + " \"" + *value + "\": " + *why);
    }
}

void checkFile(engine::validator::Context& ctx, const std::string& file, const engine::SceneObject& root) {
    for (const std::string& problem : checkParentsObjects(root)) ctx.report(file, "", problem);
}

void parentsRule(engine::validator::Context& ctx) {
    namespace fs = std::filesystem;
    std::set<std::string> seen;
    const std::string suffix = kTemplateSuffix;
    for (const std::string& root : ctx.options.resourceRoots) {
        std::error_code ec;
        // The error_code form makes a missing root a skipped one instead of an exception.
        if (!fs::is_directory(root, ec)) continue;
        // The walk also reports errors through ec, so a directory that cannot be read ends this
        // root's loop without throwing.
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            const std::string file = it->path().generic_string();
            // The length is tested first because the subtraction in compare is unsigned and would
            // wrap round for a path shorter than the suffix.
            if (!it->is_regular_file(ec) || file.size() <= suffix.size() ||
                file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            // Turns the file into the name used for loading: under the root "data",
            // "data/menus/A.template.json" becomes "menus/A.template.json" and then "menus/A".
            std::string path = fs::relative(it->path(), root, ec).generic_string();
            path.resize(path.size() - suffix.size());
            if (!seen.insert(path).second) continue;  // the first root wins, as when loading
            if (engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate(path))
                checkFile(ctx, file, *prototype);
        }
    }
    for (const std::string& name : ctx.buildList) {
        const std::string file = ctx.options.contentRoot + "/scenes/" + name + ".scene.json";
        engine::files::ReadResult r = engine::files::readText(file);
        if (!r) continue;  // the built-in rules report missing scene files
        engine::ObjectsResult objects =
            engine::readObjectsJson(r.bytes, engine::defaultObjectsSource(file, false));
        for (engine::SceneObject* o : objects.roots) {
            checkFile(ctx, file, *o);
            // Scene objects are read only for this check, so each root is destroyed at once and
            // does not remain in the world for the next scene.
            engine::World::current().destroyNow(o);
        }
    }
}

}  // namespace

std::vector<std::string> checkParentsObjects(const engine::SceneObject& root) {
    std::vector<std::string> out;
    // The lambda writes to out by reference, which holds because eachObject has finished before
    // out is returned.
    eachObject(root, [&](const engine::SceneObject& o) {
        for (const ParentInterface* p : o.getAll<ParentInterface>()) {
            checkLanguageChildren(o, "_TermsOfUse", p->_TermsOfUse.get(), out);
            checkLanguageChildren(o, "_PrivacyPolicy", p->_PrivacyPolicy.get(), out);
        }
        for (const NumLockView* g : o.getAll<NumLockView>()) checkGate(o, *g, out);
        for (const CenterRate* c : o.getAll<CenterRate>()) {
            size_t badges = 0;
            // As with the gate, empty slots are told apart from missing ones: both the size and
            // the number of set badges must be 3.
            for (const auto& b : c->_Platforms) badges += b.get() ? 1 : 0;
            if (c->_Platforms.size() != 3 || badges != 3)
                out.push_back(o.name() + ": CenterRate: _Platforms needs 3 badges (Google, Amazon, HuaWei)");
        }
        for (const App* a : o.getAll<App>()) checkAddresses(o, *a, out);
    });
    return out;
}

void addParentsRules() {
    // A static local is initialised only once, so repeated calls add a single rule and problems
    // are not reported twice.
    static const bool added = [] {
        engine::validator::addRule("parents' area, gate, rate prompt and addresses", &parentsRule);
        return true;
    }();
    (void)added;
}

}  // namespace game
