#pragma once

#include <string>
#include <vector>

#include "platform/ui/listener.h"
#include "promo/AdButton.h"
#include "promo/AdItem.h"
#include "promo/AdPoster.h"
#include "promo/AdView.h"
#include "promo/PosterMove.h"
#include "tests/promo/views/promo_views_fixture.h"

namespace promotest {

// Opens the promotion view on an injected configuration (the fixture's, changed by the test).
class ViewTest : public PromoTest {
   protected:
    void SetUp() override {
        PromoTest::SetUp();
        std::optional<game::AdMessage> parsed = game::ParseAdMessage(adConfig);
        ASSERT_TRUE(parsed);
        message = *parsed;
    }
    // The fixture's second item with id 13 becomes app 17, so every id has one item.
    void oneItemPerId() {
        for (game::AdItemMessage& item : message.ADItemMessages)
            if (item.IconEnglishName == "App 13 again") item.AppID = 17;
        for (const char* name : {"/ad2/Texture/poster17.jpg", "/ad2/Texture/icon17.png"})
            server.set(name, {200, std::string(name).ends_with(".jpg") ? jpg : png});
    }
    // Opens the view as the button does, on the state's configuration (message unless told otherwise).
    game::AdView* open(bool inject = true) {
        if (inject) state().Message = message;
        // The button sets the server base before its fetch (a channel above 6 has none: the fixture's).
        if (state().AdUrlRoot.empty()) state().AdUrlRoot = server.origin() + "/ad2/";
        game::MgrResource* resources = game::App::Resource();
        auto asset = resources->Load<engine::TemplateAsset>("Ad/AdView", game::ResourceRoot::Root);
        EXPECT_TRUE(asset);
        engine::SceneObject* root = live("UI Root");
        engine::SceneObject* o =
            engine::instantiate(asset->root(), root->transform().position(), engine::Quat::identity());
        view = o->get<game::AdView>();
        run(kDt);
        return view.get();
    }
    std::vector<game::AdPoster*> posters() const {
        std::vector<game::AdPoster*> out;
        if (game::AdView* v = view.get())
            for (game::AdPoster* p : v->object().getAllInChildren<game::AdPoster>()) out.push_back(p);
        return out;
    }
    std::vector<game::AdItem*> icons() const {
        std::vector<game::AdItem*> out;
        if (game::AdView* v = view.get())
            for (game::AdItem* i : v->object().getAllInChildren<game::AdItem>()) out.push_back(i);
        return out;
    }
    bool loaded(const game::AdPoster* p) const { return p && !p->_Loading; }
    bool allLoaded() {
        for (game::AdPoster* p : posters())
            if (p->_Loading) return false;
        for (game::AdItem* i : icons())
            if (i->_Loading) return false;
        return true;
    }

    game::AdMessage message;
    engine::Ref<game::AdView> view;
};

}  // namespace promotest
