/*
 * Turns one configuration entry into an icon tile that can be tapped. Load stores the entry and
 * starts a routine that requests the picture until it arrives or the attempts run out. The tap
 * handler is added only after success, so a failed tile gets none.
 */
#include "promo/AdItem.h"

#include "platform/base/log.h"
#include "platform/ui/label.h"
#include "platform/ui/listener.h"
#include "platform/ui/texture.h"
#include "promo/PromoFamily.h"
#include "promo/PromoPictures.h"
#include "promo/PromoState.h"
#include "promo/PromoTap.h"
#include "promo/PromoTile.h"

namespace game {

void AdItem::onStart() { promotile::RelayDragsToScrollView(object()); }

void AdItem::Load(const AdItemMessage& item) {
    // Must be set before the routine starts, because LoadPicture dereferences message without a
    // test.
    message = item;
    startRoutine(LoadPicture());
}

engine::Routine AdItem::LoadPicture() {
    const std::string name = IconPictureName(*message);
    if (engine::ui::Label* caption = _IconName.get()) {
        // Server text: shown as it is, never as markup.
        caption->richText = false;
        caption->text = ChineseDisplay() ? message->IconChineseName : message->IconEnglishName;
    }
    for (;;) {
        std::optional<std::string> url =
            PictureAddress(kAdPictureFolder, PromoState::current().AdUrlRoot, name);
        if (!url) co_return;
        PictureReply reply;
        co_await RequestPicture(*url, &reply);
        if (reply.error.empty()) {
            promotile::ShowPicture(object(), texture.get(), reply.texture, {kSize, kSize}, _Empty, _Loading);
            engine::Ref<AdItem> self(this);
            engine::ui::Listener::get(&object())->onClickEvent.add([self](engine::SceneObject* tile) {
                if (AdItem* i = self.get()) i->OnTap(tile);
            });
            co_return;
        }
        engine::log::info(reply.error);
        // Failures at 0, 1 and 2 lead to another request; the fourth, at 3, gives up.
        if (attempts++ == 3) co_return;
    }
}

void AdItem::OnTap(engine::SceneObject*) {
    // Taps are ignored for as long as the _Loading reference still points to an object.
    if (!message || _Loading) return;
    const PromoFamily family = CurrentFamily();
    OpenPromotedApp(family, FamilyAddress(*message, family));
}

}  // namespace game
