/*
 * Runs a page of outside links: it arranges the buttons by orientation, shows some entries only
 * for certain languages and builds, and sends each tap through one delayed path. StartView must
 * call Layout before it adds the terms and privacy listeners, because Layout chooses the objects
 * that receive them. A click handler calls Entry, which takes isBusy and schedules a step; the
 * link steps release isBusy and pass their address to OpenThroughKidLock. CloseView ends the page,
 * and closed_ then stops further taps.
 */
#include "menus/parents/ParentInterface.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/data/MgrData.h"
#include "core/tools/MgrTool.h"
#include "core/ui/Detection.h"
#include "menus/parents/ParentLinks.h"
#include "menus/rate/RateUrl.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/ui/listener.h"
#include "promo/GetAppstore.h"
#include "promo/SafeOpenURL.h"

namespace game {
namespace {

// The first max characters of UTF-8 text.
std::string firstChars(const std::string& text, size_t max, bool& cut) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the byte that begins a
        // character is counted.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The cut falls on the first byte of the first surplus character, so no character is
        // split. With max 2, "a备b" has its characters at bytes 0, 1 and 4; the third finds chars
        // at 2 and the first 4 bytes are returned. Text of exactly max characters is left whole.
        if (chars++ == max) {
            cut = true;
            return text.substr(0, i);
        }
    }
    cut = false;
    return text;
}

std::function<void()> opener(std::string url) {
    // The function owns its copy of the address, so it can wait behind the gate for as long as
    // that stays open.
    return [url = std::move(url)] { SafeOpenURL::OpenURL(url); };
}

}  // namespace

void ParentInterface::onCreate() {
    // This address is copied once at creation; the other links read theirs from App when their
    // step runs.
    if (const App* app = App::Instance()) icpUrl = app->_IcpUrl;
}

void ParentInterface::StartView() {
    ViewBase::StartView();
    if (MgrTool* tool = App::Tool()) tool->DisableGestures(true);
    ShowFilingNumber();
    Layout();
    engine::Ref<ParentInterface> self(this);
    // Entry drops taps while isBusy is true, so the listeners can be added now without reacting
    // before this call fires.
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(
            0.5f,
            [self] {
                if (ParentInterface* v = self.get()) v->isBusy = false;
            },
            true);
    Listen(_Rate.get(), &ParentInterface::OnRateClick);
    Listen(_ContactUs.get(), &ParentInterface::OnContactClick);
    Listen(termsButton.get(), &ParentInterface::OnTermsClick);
    Listen(privacyButton.get(), &ParentInterface::OnPrivacyClick);
    Listen(_Close.get(), &ParentInterface::OnCloseClick);
    ShowReportEntry();
}

void ParentInterface::ShowFilingNumber() {
    engine::ui::Label* label = _ICP.get();
    if (!label) return;
    const ExportType type = CurrentExportType();
    // ApplePay builds depend on GetAppstore::IsChine alone, whatever the game's language;
    // HuaWeiFree builds depend on the language being Chinese.
    const bool wanted = (type == ExportType::ApplePay && GetAppstore::IsChine()) ||
                        (CurrentLanguage() == LanguageType::Chinese && type == ExportType::HuaWeiFree);
    if (!wanted) {
        label->object().setActive(false);
        return;
    }
    // The label's own text is the fallback: a stored number wins over it, and the entry is hidden
    // only when both are empty.
    const std::string shown = label->text;
    MgrData* data = App::Data();
    const std::string stored = data ? data->GetProductIcp() : std::string();
    if (shown.empty() && stored.empty()) {
        label->object().setActive(false);
        engine::log::info("ICP备案号为空！！！");
        return;
    }
    bool cut = false;
    // Rich text is switched off before the text is set, so that markup characters in the number
    // appear as they are.
    label->richText = false;
    label->text = firstChars(stored.empty() ? shown : stored, kMaxIcpChars, cut);
    if (cut) engine::log::warning("ParentInterface: filing number cut to 64 characters");
    label->object().setActive(true);
    Listen(&label->object(), &ParentInterface::OnIcpClick);
}

engine::SceneObject* ParentInterface::LanguageChild(engine::SceneObject* entry) {
    if (!entry) return nullptr;
    // The lookup goes from the current language to "EN" to the entry itself, so the result is null
    // only for a null entry and there is otherwise something to listen on.
    if (engine::Transform* child = entry->transform().find(language)) return &child->object();
    engine::log::warning("ParentInterface: no child " + language + " under " + entry->name());
    if (engine::Transform* child = entry->transform().find("EN")) {
        child->object().setActive(true);  // the English list may not be the one shown
        return &child->object();
    }
    return entry;
}

void ParentInterface::Layout() {
    if (_Orientation == ParentInterfaceOrientation::landscape) {
        // In landscape the button is a language child of the entry; in portrait the entry itself
        // is the button.
        termsButton = engine::Ref<engine::SceneObject>(LanguageChild(_TermsOfUse.get()));
        privacyButton = engine::Ref<engine::SceneObject>(LanguageChild(_PrivacyPolicy.get()));
        if (engine::SceneObject* close = _Close.get()) close->transform().setLocalPosition({113, -113, 0});
        // Asked for after the normal position is set, so that on an extreme aspect x 215 replaces
        // 113 and not the other way round.
        engine::Ref<ParentInterface> self(this);
        Detection::RunIfExtremeAspect(
            [self] {
                if (ParentInterface* v = self.get()) v->PlaceCloseButton();
            },
            DetectionOrientation::LandScape);
    } else {
        termsButton = _TermsOfUse;
        privacyButton = _PrivacyPolicy;
        if (engine::SceneObject* close = _Close.get()) close->transform().setLocalPosition({125, -125, 0});
        if (engine::SceneObject* title = _Title.get()) title->transform().setLocalPosition({-0.4f, 900, 0});
    }
}

void ParentInterface::PlaceCloseButton() {
    if (engine::SceneObject* close = _Close.get()) close->transform().setLocalPosition({215, -113, 0});
}

void ParentInterface::ShowReportEntry() {
    engine::SceneObject* report = _ReportComplain.get();
    if (!report) return;
    // Both conditions must hold for the entry to show; a Chinese game in another build, or this
    // build in another language, hides it.
    if (CurrentLanguage() != LanguageType::Chinese || CurrentExportType() != ExportType::HuaWeiFree) {
        report->setActive(false);
        return;
    }
    report->setActive(true);
    if (_Orientation == ParentInterfaceOrientation::landscape) {
        engine::SceneObject* terms = _TermsOfUse.get();
        // The report entry borrows its height from the terms entry, or uses 0 without one. Terms
        // and privacy change only in x, which makes room for a third entry in the row.
        float termsY = 0;
        if (terms) {
            engine::Vec3 p = terms->transform().localPosition();
            p.x = -455;
            terms->transform().setLocalPosition(p);
            termsY = p.y;
        }
        report->transform().setLocalPosition({550.5f, termsY, 0});
        if (engine::SceneObject* privacy = _PrivacyPolicy.get()) {
            engine::Vec3 p = privacy->transform().localPosition();
            p.x = -147;
            privacy->transform().setLocalPosition(p);
        }
    }
    Listen(report, &ParentInterface::OnReportClick);
}

void ParentInterface::Listen(engine::SceneObject* target,
                             void (ParentInterface::*handler)(engine::SceneObject*)) {
    if (!target) return;
    engine::Ref<ParentInterface> self(this);
    // The listener belongs to the target, not to this view, so it checks the Ref before it calls
    // the handler.
    engine::ui::Listener::get(target)->onClickEvent.add([self, handler](engine::SceneObject* clicked) {
        if (ParentInterface* v = self.get()) (v->*handler)(clicked);
    });
}

void ParentInterface::Entry(engine::SceneObject* bounced, float delay, Step step) {
    if (isBusy || closed_) return;
    // Taken before the delay, so a second tap during the 0.6 s is dropped. The link steps release
    // it; CloseView does not, so the page takes no more taps while it goes away.
    isBusy = true;
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("button_press", 1, 1, true);
    MgrTool* tool = App::Tool();
    if (!tool) return;
    tool->PunchScale(bounced, 0, true);
    engine::Ref<ParentInterface> self(this);
    tool->DelayCall(
        delay,
        [self, step] {
            ParentInterface* v = self.get();
            // The Ref may still find a view that is already marked for destruction, for instance
            // after the back key, and such a view must not open a link.
            if (v && !v->object().destroyPending()) (v->*step)();
        },
        true);
}

void ParentInterface::OnRateClick(engine::SceneObject*) {
    Entry(_Rate.get(), 0.6f, &ParentInterface::OpenRate);
}
void ParentInterface::OnContactClick(engine::SceneObject*) {
    Entry(_ContactUs.get(), 0.6f, &ParentInterface::OpenContact);
}
void ParentInterface::OnTermsClick(engine::SceneObject*) {
    Entry(termsButton.get(), 0.6f, &ParentInterface::OpenTerms);
}
void ParentInterface::OnPrivacyClick(engine::SceneObject*) {
    Entry(privacyButton.get(), 0.6f, &ParentInterface::OpenPrivacy);
}
void ParentInterface::OnReportClick(engine::SceneObject*) {
    Entry(_ReportComplain.get(), 0.6f, &ParentInterface::OpenReport);
}
void ParentInterface::OnIcpClick(engine::SceneObject*) {
    Entry(_ICP ? &_ICP->object() : nullptr, 0.6f, &ParentInterface::OpenIcp);
}
void ParentInterface::OnCloseClick(engine::SceneObject*) {
    // Closing shares isBusy with the links: a close tap is dropped while a link is waiting, and a
    // link tap while the close is.
    Entry(_Close.get(), 0.5f, &ParentInterface::CloseView);
}

void ParentInterface::OpenRate() {
    // Released before the gate or link opens, so the entries react again when the player comes
    // back to this page.
    isBusy = false;
    // The address is looked up only when the link may open; a build for which RateUrlFor gives
    // none opens nothing.
    OpenThroughKidLock([] {
        if (std::optional<std::string> url = RateUrlFor(CurrentExportType())) SafeOpenURL::OpenURL(*url);
    });
}

void ParentInterface::OpenContact() {
    isBusy = false;
    if (const App* app = App::Instance()) OpenThroughKidLock(opener(app->_ContactUrl));
}

void ParentInterface::OpenTerms() {
    isBusy = false;
    if (const App* app = App::Instance()) OpenThroughKidLock(opener(app->_TermsUrl));
}

void ParentInterface::OpenPrivacy() {
    isBusy = false;
    const App* app = App::Instance();
    if (!app) return;
    const ExportType type = CurrentExportType();
    // Both HuaWei builds use the channel's privacy address, all other builds the common one.
    const bool huawei = type == ExportType::HuaWeiFree || type == ExportType::HuaWeiPaid;
    OpenThroughKidLock(opener(huawei ? app->_ChannelPrivacyUrl : app->_PrivacyUrl));
}

void ParentInterface::OpenReport() {
    isBusy = false;
    if (const App* app = App::Instance()) OpenThroughKidLock(opener(app->_ReportUrl));
}

void ParentInterface::OpenIcp() {
    isBusy = false;
    OpenThroughKidLock(opener(icpUrl));
}

void ParentInterface::CloseView() {
    // The close button and the back key both lead here; the flag keeps gestures from being
    // switched on a second time.
    if (closed_) return;
    closed_ = true;
    if (MgrTool* tool = App::Tool()) tool->EnableGestures(true);
    if (!object().destroyPending()) engine::destroy(&object());
}

}  // namespace game
