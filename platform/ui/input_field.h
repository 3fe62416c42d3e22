#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace engine::ui {

class Label;

enum class ContentType { Standard, Decimal };

// A text box of the developer panels: a click focuses it; typed text (input::textInput()) is appended,
// Backspace deletes the last character, and Enter or a press elsewhere ends the edit and raises onEndEdit.
// Decimal takes digits, one "." and a leading "-" and drops anything else.
class InputField : public ComponentT<InputField>, public PointerHandler {
   public:
    Ref<Label> label;  // shows the text; null: the first label below
    ContentType contentType = ContentType::Standard;
    Event<const std::string&> onEndEdit;

    static void declareFields(Fields<InputField>& f) {
        f("text", &InputField::text_);
        f("label", &InputField::label);
        f("contentType", &InputField::contentType);
    }

    const std::string& text() const { return text_; }
    void setText(std::string t);
    bool isFocused() const { return focused_; }
    void focus();
    void endEdit();

    using Component::type;  // the component type, beside the typing below
    // Appends typed text as the content type allows.
    void type(std::string_view utf8);
    void backspace();

    void onClick() override { focus(); }
    void onStart() override;
    void onFrame() override;
    void onDisable() override;

   private:
    void show();
    std::string text_;
    bool focused_ = false;
    uint64_t pressToken_ = 0;
};

}  // namespace engine::ui
