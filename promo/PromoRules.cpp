/*
 * Adds a validator rule that loads the build-list scenes and the templates in the "Ad" resource
 * folders, then reports promotion components with missing parts. promoRule picks the files,
 * checkFile turns one file into live objects, and checkObject walks each tree. Findings go to the
 * shared Context, so one bad object does not stop the rest of the run.
 */
#include "promo/PromoRules.h"

#include <filesystem>
#include <string>

#include "platform/data/files.h"
#include "platform/data/objects_json.h"
#include "platform/data/validator.h"
#include "platform/scene/world.h"
#include "promo/AdButton.h"
#include "promo/AdView.h"
#include "promo/AiAdPanel.h"

namespace game {
namespace {

using engine::validator::Context;

void checkObject(const engine::SceneObject& object, const std::string& file, const std::string& path,
                 Context& ctx) {
    // Builds the path shown in reports. A root comes in with an empty path and gives "Root"; its
    // child "Button" then gives "Root/Button".
    const std::string here = path.empty() ? object.name() : path + "/" + object.name();
    auto need = [&](bool ok, const char* what) {
        if (!ok) ctx.report(file, here, what);
    };
    if (const AdButton* b = object.get<AdButton>()) {
        need(b->_Button.get() != nullptr, "AdButton needs _Button");
        need(b->_Tween.get() != nullptr, "AdButton needs _Tween");
    }
    if (const AdView* v = object.get<AdView>()) {
        need(v->_Close.get() != nullptr, "AdView needs _Close");
        need(v->_MoveView.get() != nullptr, "AdView needs _MoveView");
        need(v->_PosterMove.get() != nullptr, "AdView needs _PosterMove");
        need(static_cast<bool>(v->_AdItem), "AdView needs _AdItem");
        need(static_cast<bool>(v->_AdPoster), "AdView needs _AdPoster");
    }
    if (const AiAdPanel* p = object.get<AiAdPanel>()) {
        int icons = 0;
        // Counts live references, while the next check also looks at the list size. Three entries
        // with one null give 3 and 2 and are reported; four entries with three live ones fail on
        // size.
        for (const engine::Ref<AiAdIcon>& icon : p->_Icons) icons += icon.get() ? 1 : 0;
        need(p->_Icons.size() == 3 && icons == 3, "AiAdPanel needs exactly 3 _Icons");
        need(p->_TweenPosition.get() != nullptr, "AiAdPanel needs _TweenPosition");
    }
    for (const engine::Transform* child : object.transform().children())
        checkObject(child->object(), file, here, ctx);
}

void checkFile(const std::string& file, bool isTemplate, Context& ctx) {
    engine::files::ReadResult r = engine::files::readText(file);
    if (!r) return;  // the built-in rules report unreadable files
    engine::ObjectsResult objects =
        engine::readObjectsJson(r.bytes, engine::defaultObjectsSource(file, isTemplate));
    for (engine::SceneObject* root : objects.roots) {
        checkObject(*root, file, "", ctx);
        // The roots were created in the current world just for this check, so each one is
        // destroyed before the next file is read and does not pile up there.
        engine::World::current().destroyNow(root);
    }
}

void promoRule(Context& ctx) {
    for (const std::string& name : ctx.buildList)
        checkFile(ctx.options.contentRoot + "/scenes/" + name + ".scene.json", false, ctx);
    namespace fs = std::filesystem;
    for (const std::string& root : ctx.options.resourceRoots) {
        const fs::path folder = fs::path(root) / "Ad";
        std::error_code ec;
        // A resource root without an "Ad" folder is normal and is skipped without a report. The
        // error code keeps a failed lookup from throwing.
        if (!fs::is_directory(folder, ec)) continue;
        // Looks at the folder's direct entries; templates in subfolders are not visited.
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
            const std::string file = e.path().string();
            if (file.ends_with(".template.json")) checkFile(file, true, ctx);
        }
    }
}

}  // namespace

void addPromoValidatorRules() {
    // The static initializer runs on the first call, so repeated registration leaves a single
    // "promotion parts" rule.
    [[maybe_unused]] static const bool added = [] {
        engine::validator::addRule("promotion parts", &promoRule);
        return true;
    }();
}

}  // namespace game
