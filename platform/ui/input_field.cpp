/*
 * Edits a string from each frame's input while focused and pushes it to a label after each change.
 * focus() subscribes to the UI system's press event, and both endEdit() and onDisable() drop that
 * subscription. Only endEdit() raises onEndEdit, so disabling the field ends the edit silently and
 * keeps the text.
 */
#include "platform/ui/input_field.h"

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/time/runtime.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"

namespace engine::ui {
namespace {

// Length of the UTF-8 sequence that starts at a lead byte (1 for stray bytes).
size_t sequenceLength(unsigned char c) {
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

void InputField::onStart() { show(); }

void InputField::show() {
    Label* l = label.get();
    if (!l) l = object().getInChildren<Label>();
    if (l) l->text = text_;
}

// Decimal text goes through type() and meets the same filter as typing: "1.2.3" is stored as
// "1.23".
void InputField::setText(std::string t) {
    text_.clear();
    if (contentType == ContentType::Standard)
        text_ = std::move(t);
    else
        type(t);
    show();
}

void InputField::type(std::string_view utf8) {
    if (contentType == ContentType::Standard) {
        text_.append(utf8);
        show();
        return;
    }
    for (char c : utf8) {
        // A minus is accepted only as the first character and a dot only while the text has none.
        bool ok = (c >= '0' && c <= '9') || (c == '.' && text_.find('.') == std::string::npos) ||
                  (c == '-' && text_.empty());
        if (ok) text_.push_back(c);
    }
    show();
}

void InputField::backspace() {
    if (text_.empty()) return;
    // Walks back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a multi-byte
    // character is deleted whole.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    // If the sequence found is shorter than the tail, the end is a stray byte and only that goes:
    // for "a" followed by 0x80, length 1 is less than 2, so "a" stays.
    if (sequenceLength(static_cast<unsigned char>(text_[i])) < text_.size() - i) i = text_.size() - 1;
    text_.erase(i);
    show();
}

void InputField::focus() {
    if (focused_) return;
    focused_ = true;
    Ref<InputField> self(this);
    pressToken_ = UiSystem::current().pressed.add([self](SceneObject* pressed) {
        InputField* f = self.get();
        if (f && f->focused_ && pressed != &f->object()) f->endEdit();
    });
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before the event is raised, so a listener that calls endEdit() again returns at
    // once.
    focused_ = false;
    if (UiSystem* s = UiSystem::find()) s->pressed.remove(pressToken_);
    pressToken_ = 0;
    onEndEdit(text_);
}

void InputField::onFrame() {
    if (!focused_) return;
    Input& in = Input::current();
    // Text comes before Enter, so characters arriving in the same frame are part of the value that
    // onEndEdit reports.
    if (!in.textInput().empty()) type(in.textInput());
    if (in.keyDown(Key::Backspace)) backspace();
    if (in.keyDown(Key::Enter)) endEdit();
}

void InputField::onDisable() {
    if (!focused_) return;
    focused_ = false;
    if (UiSystem* s = UiSystem::find()) s->pressed.remove(pressToken_);
    pressToken_ = 0;
}

}  // namespace engine::ui
