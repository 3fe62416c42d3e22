/*
 * Shows and hides the happy and bad bubbles of a car's emotion states. Init copies the bubble
 * objects and face lists from the CarEmoj on the same object, so it has to run before a bubble can
 * appear. The show calls meet in ShowBubble, which picks a face, plays a sound, grows the bubble
 * and books a delayed shrink that ends in EmojIdle. The counter num links showing and hiding:
 * HideBubble raises it, and a delayed step that remembers an older value gives up.
 */
#include "vehicles/emotions/EmojRoot.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "vehicles/CarParent.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojIdle.h"
#include "vehicles/emotions/EmojManager.h"

namespace game {

using engine::SceneObject;
using engine::SpriteRenderer;

void EmojRoot::declareFields(engine::Fields<EmojRoot>& f) { declareRootFields(f); }

namespace {
// The face is the renderer on the bubble's first child, so child order in the template matters.
SpriteRenderer* faceOf(SceneObject* bubble) {
    if (!bubble || bubble->transform().childCount() == 0) return nullptr;
    return bubble->transform().child(0)->object().get<SpriteRenderer>();
}
}  // namespace

void EmojRoot::Init() {
    manager = object().get<EmojManager>();
    carEmoj = object().get<CarEmoj>();
    CarEmoj* holder = carEmoj.get();
    // Without a CarEmoj the bubble references and face lists keep their earlier values.
    if (!holder) return;
    happyObj = holder->happyObj;
    happyEmojs = holder->happyEmojs;
    badObj = holder->badObj;
    badEmojs = holder->badEmojs;
    happySpr = happyObj ? happyObj->get<SpriteRenderer>() : nullptr;
    badSpr = badObj ? badObj->get<SpriteRenderer>() : nullptr;
    happyEmoj = faceOf(happyObj.get());
    badEmoj = faceOf(badObj.get());
}

void EmojRoot::ShowHappy(EmojState state, bool random, int index) {
    ShowBubble(static_cast<int>(happyEmojs.size()), happyEmojs, happyObj.get(), happySpr.get(),
               happyEmoj.get(), state, random, index);
}

void EmojRoot::ShowBad(bool random, int index) {
    ShowBubble(static_cast<int>(badEmojs.size()), badEmojs, badObj.get(), badSpr.get(), badEmoj.get(),
               EmojState::bad, random, index);
}

void EmojRoot::HideHappy() { HideBubble(happyObj.get(), happySpr.get(), happyEmoj.get()); }

void EmojRoot::HideBad() { HideBubble(badObj.get(), badSpr.get(), badEmoj.get()); }

void EmojRoot::ShowBubble(int count, const Sprites& faces, SceneObject* bubble,
                          SpriteRenderer* bubbleRenderer, SpriteRenderer* faceRenderer, EmojState state,
                          bool random, int index) {
    if (bubble) {
        // A shrink left from an earlier show would fight the new growth and could still run its
        // completion, so it is killed before the scale is reset.
        engine::Tween::killByTarget(bubble);
        bubble->transform().setLocalScale({1, 1, 1});
    }
    const int face = random ? engine::Random::range(0, count) : index;
    // With an empty list no index passes this test, whatever the random call returned.
    if (face >= 0 && face < static_cast<int>(faces.size()) && faces[static_cast<size_t>(face)]) {
        if (faceRenderer) faceRenderer->sprite = faces[static_cast<size_t>(face)];
    } else if (!loggedFace_) {
        engine::log::warning("EmojRoot: no face " + std::to_string(face) + " in a list of " +
                             std::to_string(faces.size()) + "; the face stays");
        loggedFace_ = true;
    }
    // The sound does not depend on the bubble, so it comes before the null return.
    PlayBubbleSound(state);
    if (!bubble) return;
    bubble->setActive(true);
    engine::Tween::localScale(bubble, {2.5f, 2.5f, 2.5f}, 0.5f);

    // Example: shown with num at 4, then hidden, num becomes 5; the delayed call still holds 4 and
    // leaves the bubble alone.
    const int kept = num;
    engine::Ref<EmojRoot> self(this);
    engine::Ref<SceneObject> bubbleRef(bubble);
    engine::Ref<SpriteRenderer> bubbleSpr(bubbleRenderer), faceSpr(faceRenderer);
    MgrTool* tool = App::Tool();
    if (!tool) return;
    tool->DelayCall(2.f, [self, bubbleRef, bubbleSpr, faceSpr, state, kept] {
        EmojRoot* me = self.get();
        EmojManager* m = me ? me->manager.get() : nullptr;
        if (!m || m->playerEmojState != state || !bubbleRef || !bubbleSpr || !faceSpr || me->num != kept)
            return;
        engine::Tween::localScale(bubbleRef.get(), {1, 1, 1}, 0.5f)
            .ease(engine::Ease::Linear)
            .onComplete([self, bubbleRef, state, kept] {
                // Deactivating comes before the state change, so a HideBubble made during that
                // change returns early and leaves num as it is.
                if (bubbleRef) bubbleRef->setActive(false);
                EmojRoot* me = self.get();
                EmojManager* m = me ? me->manager.get() : nullptr;
                if (m && m->playerEmojState == state && me->num == kept) m->ChangeState<EmojIdle>();
            });
    });
}

void EmojRoot::PlayBubbleSound(EmojState state) {
    EmojManager* m = manager.get();
    CarParent* car = m ? m->carParent.get() : nullptr;
    if (!car || !car->m_canPlayAudio || car->carmovestate == CarMoveState::LoseControl) return;
    std::string name;
    if (state == EmojState::bad) {
        const int n = engine::Random::range(1, 3);
        // The leap name gets a number, as in pesk_leap0 plus 1 giving pesk_leap01, while the crash
        // name is used whole.
        name = engine::Random::value() < 0.5f ? leapSound + std::to_string(n) : crashSound;
    } else {
        name = laughSound + std::to_string(engine::Random::range(1, 3));
    }
    if (MgrAudio* audio = App::Audio()) audio->PlayAudio(name, false, 1, 1, nullptr, false);
}

void EmojRoot::HideBubble(SceneObject* bubble, SpriteRenderer*, SpriteRenderer*) {
    if (!bubble || !bubble->isActiveSelf()) return;
    // Counts only bubbles that were really active; repeated hides do not change it.
    ++num;
    bubble->setActive(false);
    bubble->transform().setLocalScale({1, 1, 1});
}

}  // namespace game
