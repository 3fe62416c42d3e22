/*
 * Checks that a view switches on the objects listed for the current language and records that
 * language's short code. The language is set in the manager first, then the view is created and
 * its lists filled, and the choice takes place in the first frame. The last test calls the lookup
 * functions directly with numbers, including ones outside the range.
 */
#include <string>
#include <vector>

#include "core/language/MgrLanguage.h"
#include "core/ui/ViewBase.h"
#include "tests/core/scenes/scenes_fixture.h"

namespace scenestest {
namespace {

using game::LanguageType;
using game::ViewBase;

class View : public ScenesTest {
   protected:
    void SetUp() override {
        ScenesTest::SetUp();
        boot();
    }
    // The source is set to Player before SetLanguage, so the language chosen by the test is the
    // one in force when the view starts.
    void speak(LanguageType language) {
        game::MgrLanguage* manager = game::App::Language();
        manager->type = game::LanguageSource::Player;
        manager->SetLanguage(language);
    }
    // Objects start inactive, so an active one afterwards was switched on by the view.
    engine::SceneObject* hidden(const std::string& name) {
        engine::SceneObject* o = engine::createObject(name);
        o->setActive(false);
        return o;
    }
};

TEST_F(View, ShowsTheCurrentLanguagesListOnTheFirstFrame) {
    speak(LanguageType::Swedish);
    engine::SceneObject* first = hidden("Swedish 1");
    engine::SceneObject* second = hidden("Swedish 2");
    engine::SceneObject* english = hidden("English");
    ViewBase* view = engine::createObject("View")->add<ViewBase>();
    // The lists are filled after add and before run. The null in the middle must not stop the
    // loop, so `second` behind it has to be shown too.
    view->_Swedish = {first, nullptr, second};  // an empty slot is skipped
    view->_English = {english};
    EXPECT_EQ(view->language, "CN");  // before the first frame
    run(kDt);
    EXPECT_EQ(view->language, "SE");
    EXPECT_TRUE(first->isActiveSelf());
    EXPECT_TRUE(second->isActiveSelf());
    EXPECT_FALSE(english->isActiveSelf());
}

TEST_F(View, AnEmptyListActivatesNothingAndStillRecordsTheCode) {
    speak(LanguageType::Vietnamese);
    engine::SceneObject* english = hidden("English");
    ViewBase* view = engine::createObject("View")->add<ViewBase>();
    // The English list has an entry while the Vietnamese one is empty. The view must not fall back
    // to English: the code becomes "VN" and the English object stays hidden.
    view->_English = {english};
    run(kDt);
    EXPECT_EQ(view->language, "VN");
    EXPECT_FALSE(english->isActiveSelf());
}

TEST_F(View, CodesAreTheSystemsOwnAndOutOfRangeValuesMeanEnglish) {
    struct Row {
        int value;
        const char* code;
    };
    // The codes are the program's own and not ISO 639 ones, for example "SE" for Swedish where the
    // standard has "sv". The values 26 and -1 lie just outside the range and give "EN", the same
    // as 9.
    const Row rows[] = {{0, "CN"},  {1, "HK"},  {9, "EN"},  {14, "SE"}, {17, "IT"}, {19, "VN"}, {20, "UK"},
                        {21, "SA"}, {23, "FA"}, {24, "HI"}, {25, "MY"}, {26, "EN"}, {-1, "EN"}};
    ViewBase* view = engine::createObject("View")->add<ViewBase>();
    for (const Row& row : rows) {
        EXPECT_STREQ(ViewBase::CodeOf(row.value), row.code) << row.value;
    }
    // Addresses are compared, so ListOf must return the member itself and not a copy. 25 is the
    // last value with a list of its own; 26 gives the English one.
    EXPECT_EQ(&view->ListOf(26), &view->_English);
    EXPECT_EQ(&view->ListOf(17), &view->_Itanlian);
    EXPECT_EQ(&view->ListOf(25), &view->_Malay);
}

}  // namespace
}  // namespace scenestest
