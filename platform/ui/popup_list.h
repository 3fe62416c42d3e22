#pragma once

#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace engine::ui {

// A click on its widget opens a panel of labels below it (above when there is no room below on screen); a
// pick sets value and raises onChange; a pick, a second click or a press elsewhere closes it.
class PopupList : public ComponentT<PopupList>, public PointerHandler {
   public:
    std::vector<std::string> items;
    std::string value;
    float itemHeight = 60;
    float fontSize = 40;
    Color textColor = Color::white();
    Event<const std::string&> onChange;

    static void declareFields(Fields<PopupList>& f) {
        f("items", &PopupList::items);
        f("value", &PopupList::value);
        f("itemHeight", &PopupList::itemHeight);
        f("fontSize", &PopupList::fontSize);
        f("textColor", &PopupList::textColor);
    }

    bool isOpen() const { return list_.get() != nullptr; }
    // The open list's object (null while closed) and whether it opened above the widget.
    SceneObject* listObject() const { return list_.get(); }
    bool openedAbove() const { return above_; }

    void open();
    void close();
    void pick(const std::string& item);

    void onClick() override;
    void onDisable() override;

   private:
    Ref<SceneObject> list_;
    uint64_t pressToken_ = 0;
    bool above_ = false;
};

}  // namespace engine::ui
