#pragma once

#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

// Base of the pop-up views: one list of objects per display language (inactive in the template). On the
// first frame StartView shows the current language's list and records its code. Nothing is ever
// deactivated, so showing a second language adds to the first.
class ViewBase : public engine::ComponentT<ViewBase> {
   public:
    using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;

    std::string language = "CN";
    ObjectList _Chinese, _ChineseTr, _Japanese, _Korean, _Spanish, _Russian, _French, _German, _Danish,
        _English, _Polish, _Finnish, _Norwegian, _Portuguese, _Swedish, _Thai, _Turkish, _Itanlian,
        _Indonesian, _Vietnamese, _Ukrainian, _Arabic, _Dutch, _Persian, _Hindi, _Malay;

    template <class T>
    static void declareBaseFields(engine::Fields<T>& f) {
        f("language", &ViewBase::language);
        for (int i = 0; i < kLists; ++i) f(kListNames[i], kListMembers[i]);
    }
    static void declareFields(engine::Fields<ViewBase>& f) { declareBaseFields(f); }

    // The view's code of a language value ("SE" for Swedish, ...); "EN" outside 0..25.
    static const char* CodeOf(int languageValue);
    // The list of a language value; _English outside 0..25.
    ObjectList& ListOf(int languageValue);

    // First frame.
    virtual void StartView();
    virtual void ShowLanguage();

    void onStart() override { StartView(); }

   private:
    static constexpr int kLists = 26;
    static const char* const kListNames[kLists];
    static ObjectList ViewBase::*const kListMembers[kLists];
};

}  // namespace game
