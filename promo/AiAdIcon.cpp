/*
 * Fetches one strip icon's picture, shows it and only then hooks up taps. Load keeps the app's
 * record and starts the routine that asks for an address and a picture until one arrives or the
 * attempts run out. The placeholders double as state: Shake waits for _Empty to go, OnTap for
 * _Loading.
 */
#include "promo/AiAdIcon.h"

#include "platform/anim/animator.h"
#include "platform/base/log.h"
#include "platform/ui/listener.h"
#include "platform/ui/texture.h"
#include "promo/PromoFamily.h"
#include "promo/PromoPictures.h"
#include "promo/PromoState.h"
#include "promo/PromoTap.h"
#include "promo/PromoTile.h"

namespace game {

void AiAdIcon::Load(const AdUnitMessage& unit) {
    message = unit;
    startRoutine(LoadPicture());
}

void AiAdIcon::Shake() {
    if (_Empty) return;
    if (engine::Animator* a = animator.get()) a->play(kShakeState);
}

engine::Routine AiAdIcon::LoadPicture() {
    const std::string name = StripPictureName(*message);
    for (;;) {
        std::optional<std::string> url =
            PictureAddress(kAiAdPictureFolder, PromoState::current().AiAdUrl, name);
        if (!url) co_return;
        PictureReply reply;
        co_await RequestPicture(*url, &reply);
        if (reply.error.empty()) {
            promotile::ShowPicture(object(), texture.get(), reply.texture, {kSize, kSize}, _Empty, _Loading);
            engine::log::info("AIAD :" + *url);
            // The listener holds a Ref and checks it, so a click after the icon is gone does
            // nothing.
            engine::Ref<AiAdIcon> self(this);
            engine::ui::Listener::get(&object())->onClickEvent.add([self](engine::SceneObject* icon) {
                if (AiAdIcon* i = self.get()) i->OnTap(icon);
            });
            co_return;
        }
        engine::log::info(reply.error);
        // The test uses the value before the increment: failures at 0, 1 and 2 loop again, the one
        // at 3 ends the routine.
        if (attempts++ == 3) co_return;
    }
}

void AiAdIcon::OnTap(engine::SceneObject*) {
    if (!message || _Loading) return;
    const PromoFamily family = CurrentFamily();
    OpenPromotedApp(family, FamilyAddress(*message, family));
}

}  // namespace game
