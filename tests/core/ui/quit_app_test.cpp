/*
 * Checks what the back key does: close registered pop-ups, newest first, and with none left act by
 * back type, which means load a scene, open the confirm dialog or quit. QuitApp keeps the list of
 * pop-ups, and the open dialog is an entry in that same list, so a second press closes it. Opening
 * the dialog stops time and mutes audio; closing it must undo both. Most cases are scripts in a
 * table, each run against a freshly booted scene.
 */
#include <functional>
#include <string>

#include "core/audio/MgrAudio.h"
#include "core/ui/ConfirmView.h"
#include "core/ui/QuitApp.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "tests/core/scenes/scenes_fixture.h"

namespace scenestest {
namespace {

using game::BackType;
using game::ConfirmView;
using game::QuitApp;
using game::SceneLoadMode;

// Members are public because the scripts in the table reach them through a Back reference; the
// test class derives from Back, and C++ would refuse protected access through a reference to the
// base.
class Back : public ScenesTest {
   public:
    void SetUp() override {
        ScenesTest::SetUp();
        reset();
    }
    void reset() {
        boot();
        // Taken anew after every boot, since the component belongs to the scene just loaded.
        // observe comes last, so the trace covers what the test itself sets off.
        quit = live("Back Key")->get<QuitApp>();
        quit->LevelName = "B";
        observe();
    }
    bool quitRequested() { return h().engine().quitRequested(); }
    bool traceStartsWith(const std::string& prefix) const { return trace().rfind(prefix, 0) == 0; }
    // One complete press: a frame with the key down and a frame after its release. Two calls are
    // therefore two separate presses.
    void backKey() {
        h().keyDown(engine::Key::Escape);
        run(kDt);
        h().keyUp(engine::Key::Escape);
        run(kDt);
    }
    // Returns a Ref, which turns false once the object is destroyed; a raw pointer could not show
    // that.
    engine::Ref<engine::SceneObject> popup(const std::string& name) { return engine::createObject(name); }
    ConfirmView* dialog() { return engine::findFirst<ConfirmView>(); }
    // Presses a dialog button through the real touch path: its world position becomes a screen
    // point of the UI camera, then touch down and up go out a frame apart. The button must exist
    // and be on screen.
    void tap(const engine::Ref<engine::SceneObject>& button) {
        engine::Camera* camera = live("UI Camera")->get<engine::Camera>();
        engine::Vec3 p = camera->worldToScreenPoint(button->transform().position());
        h().touchDown(0, p.x, p.y);
        run(kDt);
        h().touchUp(0, p.x, p.y);
        run(kDt);
    }
    // The scene load the back key started, if any.
    bool loading(const std::string& scene) const { return level->isLoading && level->targetScene == scene; }

    QuitApp* quit = nullptr;
};

struct BackRow {
    const char* name;
    std::function<void(Back&)> script;
};

TEST_F(Back, TheBackKeyClosesPopUpsNewestFirstThenActsOnItsType) {
    const BackRow rows[] = {
        {"two pop-ups, then the back type",
         [](Back& f) {
             // Registration order decides, so the one added last closes first. The third press
             // finds the list empty and falls through to the back type.
             auto older = f.popup("Older"), newer = f.popup("Newer");
             f.quit->AddQuitEvent(older.get(), nullptr);
             f.quit->AddQuitEvent(newer.get(), nullptr);
             f.backKey();
             EXPECT_TRUE(older);
             EXPECT_FALSE(newer);
             f.backKey();
             EXPECT_FALSE(older);
             EXPECT_FALSE(f.level->isLoading);
             f.backKey();
             EXPECT_TRUE(f.loading("B"));
         }},
        {"an action closes only what it closes",
         [](Back& f) {
             auto p = f.popup("Popup");
             int ran = 0;
             // With an action given, the press runs it and removes the entry but does not destroy
             // the object, so the action itself has to close whatever it wants closed.
             f.quit->AddQuitEvent(p.get(), [&] { ++ran; });
             f.backKey();
             EXPECT_EQ(ran, 1);
             EXPECT_TRUE(p);
             EXPECT_TRUE(f.quit->_QuitEventLists.empty());
         }},
        {"a pop-up closed by itself is dropped in the same press",
         [](Back& f) {
             auto older = f.popup("Older"), newer = f.popup("Newer");
             f.quit->AddQuitEvent(older.get(), nullptr);
             f.quit->AddQuitEvent(newer.get(), nullptr);
             // Destroyed without QuitApp being told, so its entry stays in the list. The next
             // press has to drop that dead entry and still close "Older", rather than be used up
             // by it.
             engine::destroy(newer.get());
             f.run(kDt);
             f.backKey();
             EXPECT_FALSE(older);
             auto last = f.popup("Last");
             f.quit->AddQuitEvent(last.get(), nullptr);
             // Here the dead entry is the only one, so the same press goes on to the back type and
             // loads the scene.
             engine::destroy(last.get());
             f.run(kDt);
             f.backKey();
             EXPECT_TRUE(f.loading("B"));
         }},
        {"EXP with the dialog open closes it",
         [](Back& f) {
             f.quit->_BackType = BackType::EXP;
             f.backKey();
             // Held as a Ref because the second press destroys the dialog, and the pointer is
             // tested afterwards.
             engine::Ref<ConfirmView> open = f.dialog();
             ASSERT_TRUE(open);
             EXPECT_EQ(engine::Time::timeScale(), 0);
             f.backKey();
             EXPECT_EQ(engine::Time::timeScale(), 1);
             EXPECT_FALSE(open);
             EXPECT_EQ(f.dialog(), nullptr);
             EXPECT_FALSE(f.level->isLoading);
         }},
        {"Defult loads LevelName",
         [](Back& f) {
             f.quit->_BackType = BackType::Defult;
             f.quit->_LoadType = SceneLoadMode::Default;
             f.backKey();
             EXPECT_TRUE(f.loading("B"));
             // The Default mode starts with cleanup and no fade, which sets it apart from the
             // confirmed load further down.
             EXPECT_TRUE(f.traceStartsWith("wait(0) cleanup")) << f.trace();
         }},
        {"Title loads LevelName alike",
         [](Back& f) {
             f.quit->_LoadType = SceneLoadMode::Default;
             f.backKey();
             EXPECT_TRUE(f.loading("B"));
             EXPECT_TRUE(f.traceStartsWith("wait(0) cleanup")) << f.trace();
         }},
        {"confirming loads with mode 8 whatever _LoadType holds",
         [](Back& f) {
             f.quit->_BackType = BackType::EXP;
             // Set to Default on purpose: the trace below still shows the fading load, so the
             // dialog's confirm path does not use this field.
             f.quit->_LoadType = SceneLoadMode::Default;
             f.backKey();
             ConfirmView* view = f.dialog();
             ASSERT_NE(view, nullptr);
             EXPECT_EQ(view->_BackLevelName, "B");
             f.run(0.2);
             f.tap(view->trueButton);
             // Confirming does not load at once; the scene change is checked after half a second,
             // and the trace a little later, when the fade steps have been recorded.
             f.run(0.5);
             EXPECT_TRUE(f.loading("B"));
             f.run(0.2);
             EXPECT_TRUE(f.traceStartsWith("wait(0) fadeOut wait(0.3)")) << f.trace();
             EXPECT_EQ(f.dialog(), nullptr);
         }},
        {"of two quick presses only the first counts",
         [](Back& f) {
             f.quit->_BackType = BackType::EXP;
             f.backKey();
             ConfirmView* view = f.dialog();
             ASSERT_NE(view, nullptr);
             f.run(0.2);
             // Close is tapped first and confirm right behind it, while the dialog is still
             // closing. The second tap must have no effect: after 0.6 s the dialog is gone,
             // nothing loads and time runs again.
             f.tap(view->closeButton);
             f.tap(view->trueButton);
             f.run(0.6);
             EXPECT_EQ(f.dialog(), nullptr);
             EXPECT_FALSE(f.level->isLoading);
             EXPECT_EQ(engine::Time::timeScale(), 1);
         }},
        {"Quit quits",
         [](Back& f) {
             f.quit->_BackType = BackType::Quit;
             f.backKey();
             EXPECT_TRUE(f.quitRequested());
         }},
    };
    for (const BackRow& row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        row.script(*this);
        // A failed ASSERT in a script returns from that lambda alone and the loop goes on, so the
        // time scale is restored here and not left to the script.
        engine::Time::setTimeScale(1);
    }
}

TEST_F(Back, TheOpenDialogPausesMutesAndUnmutesBeforeItCloses) {
    game::MgrAudio* audio = game::App::Audio();
    // A looping sound keeps playing through the test, so its mute flag shows what the dialog does
    // to audio.
    engine::AudioSource* music = audio->PlayAudio("button_press", true, 1, 1, nullptr, false);
    ASSERT_NE(music, nullptr);
    quit->_BackType = BackType::EXP;
    backKey();
    ConfirmView* view = dialog();
    ASSERT_NE(view, nullptr);
    // The dialog must hang directly below the UI root, and its language must already be set when
    // it appears.
    EXPECT_EQ(view->object().transform().parent(), &live("UI Root")->transform());
    EXPECT_EQ(view->language, "EN");
    EXPECT_TRUE(music->mute);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(quit->_QuitEventLists.size(), 1u);
    run(0.2);
    engine::Ref<ConfirmView> ref(view);
    // The close tap has two stages. The sound is unmuted and isClosing is set straight away, while
    // the object itself stays for a moment: it is still there 0.3 s later and gone after another
    // 0.15 s.
    tap(view->closeButton);
    EXPECT_FALSE(music->mute);  // the opener's handler ran first
    EXPECT_TRUE(ref);
    EXPECT_TRUE(ref->isClosing);
    run(0.3);
    EXPECT_TRUE(ref);
    run(0.15);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Back, WithoutATemplateOrAUIRootEXPDoesNothing) {
    quit->_BackType = BackType::EXP;
    // An inactive root is enough to stop the dialog. No list entry may remain and time must keep
    // running, otherwise the next press would be spent on a dialog that never appeared.
    live("UI Root")->setActive(false);
    backKey();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(quit->_QuitEventLists.empty());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace scenestest
