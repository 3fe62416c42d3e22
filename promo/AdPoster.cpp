/*
 * Shows one poster of the carousel and turns its input into actions. Drags are handled from
 * onStart on, even before a picture exists, while the tap handler is added only once LoadPicture
 * has succeeded. AdView sets posterMove before calling Load; without it drags do not step the
 * carousel.
 */
#include "promo/AdPoster.h"

#include "platform/base/log.h"
#include "platform/ui/listener.h"
#include "platform/ui/texture.h"
#include "promo/PosterMove.h"
#include "promo/PromoFamily.h"
#include "promo/PromoPictures.h"
#include "promo/PromoState.h"
#include "promo/PromoTap.h"
#include "promo/PromoTile.h"

namespace game {

void AdPoster::onStart() {
    promotile::RelayDragsToScrollView(object());
    engine::Ref<AdPoster> self(this);
    engine::ui::Listener::get(&object())->onDragEvent.add(
        [self](engine::SceneObject* tile, engine::Vec2 delta) {
            if (AdPoster* p = self.get()) p->OnDrag(tile, delta);
        });
}

void AdPoster::Load(const AdItemMessage& item) {
    // LoadPicture dereferences message, so it has to be stored before the routine starts.
    message = item;
    startRoutine(LoadPicture());
}

engine::Routine AdPoster::LoadPicture() {
    const std::string name = PosterPictureName(*message);
    for (;;) {
        std::optional<std::string> url =
            PictureAddress(kAdPictureFolder, PromoState::current().AdUrlRoot, name);
        if (!url) co_return;
        PictureReply reply;
        co_await RequestPicture(*url, &reply);
        if (reply.error.empty()) {
            promotile::ShowPicture(object(), texture.get(), reply.texture, {kWidth, kHeight}, _Empty,
                                   _Loading);
            engine::Ref<AdPoster> self(this);
            engine::ui::Listener::get(&object())->onClickEvent.add([self](engine::SceneObject* tile) {
                if (AdPoster* p = self.get()) p->OnTap(tile);
            });
            co_return;
        }
        engine::log::info(reply.error);
        // The test uses the count before the increment, so the fourth failure ends the loop.
        if (attempts++ == 3) co_return;
    }
}

void AdPoster::OnTap(engine::SceneObject*) {
    if (!message || _Loading) return;
    const PromoFamily family = CurrentFamily();
    OpenPromotedApp(family, FamilyAddress(*message, family));
}

void AdPoster::OnDrag(engine::SceneObject*, engine::Vec2 delta) {
    PosterMove* carousel = posterMove.get();
    // One drag gesture can send many events; those that arrive while the carousel is moving are
    // dropped.
    if (!carousel || carousel->isMove) return;
    // A delta.x of 25 steps by -1 and one of -25 by +1; values from -20 to 20 do nothing.
    if (delta.x > 20)
        carousel->Move(-1);
    else if (delta.x < -20)
        carousel->Move(+1);
}

}  // namespace game
