/*
 * Builds a list of clickable labels as child objects of the popup's own object and takes it down
 * again. list_ doubles as the open state. An item's click goes to pick, which stores the value,
 * closes the list and then raises onChange. While the list is open, a handler on the UI system's
 * pressed event closes it on outside presses, and close removes that handler again.
 */
#include "platform/ui/popup_list.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/ui/colliders.h"
#include "platform/ui/label.h"
#include "platform/ui/listener.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/ui_system.h"

namespace engine::ui {

void PopupList::onClick() {
    if (isOpen())
        close();
    else
        open();
}

void PopupList::open() {
    if (isOpen()) return;
    Widget* own = object().get<Widget>();
    if (!own) {
        log::warning("ui: popup list '" + object().name() + "' has no widget to open under");
        return;
    }
    float w = own->width(), listHeight = itemHeight * static_cast<float>(items.size());
    Rect r = own->localRect();
    // Below the widget, unless the list would leave the screen there.
    above_ = false;
    if (Root* root = Root::of(object())) {
        float screenBottom = root->screenCorners()[0].y;
        float listBottom = transform().toWorldPoint({0, r.yMin() - listHeight, 0}).y;
        above_ = listBottom < screenBottom;
    }
    SceneObject* list = World::current().createObject("PopupList", &object());
    list->setLayer(object().layer());
    Panel* ownPanel = own->panel();
    Panel* panel = list->add<Panel>();
    panel->depth = (ownPanel ? ownPanel->depth : 0) + 100;
    // Items run downward from the list's origin, so opening above starts a full list height over
    // the widget: three items of 60 over a top edge at 30 put the origin at 210, and the last item
    // ends at 30.
    float top = above_ ? r.yMax() + listHeight : r.yMin();
    list->transform().setLocalPosition({r.xMin() + w * 0.5f, top, -1});
    for (size_t i = 0; i < items.size(); ++i) {
        SceneObject* item = World::current().createObject(items[i], list);
        item->setLayer(object().layer());
        item->transform().setLocalPosition({0, -itemHeight * (static_cast<float>(i) + 0.5f), 0});
        Label* label = item->add<Label>();
        label->text = items[i];
        label->fontSize = fontSize;
        label->richText = false;
        label->setColorValue(textColor);
        label->setSize(w, itemHeight);
        label->setDepth(own->depth() + 1);
        colliders::addBox(*item, {w, itemHeight}, {});
        // The handler owns a copy of the text, so later edits to items do not change what an open
        // entry picks.
        std::string text = items[i];
        Ref<PopupList> self(this);
        Listener::get(item)->onClickEvent.add([self, text](SceneObject*) {
            if (PopupList* p = self.get()) p->pick(text);
        });
    }
    list_ = list;
    Ref<PopupList> self(this);
    pressToken_ = UiSystem::current().pressed.add([self](SceneObject* pressed) {
        PopupList* p = self.get();
        if (!p || !p->isOpen()) return;
        // A press on the popup's own object is left to onClick; closing here would make the click
        // that follows open the list again.
        for (Transform* t = pressed ? &pressed->transform() : nullptr; t; t = t->parent())
            if (&t->object() == p->list_.get() || &t->object() == &p->object()) return;
        p->close();
    });
}

void PopupList::close() {
    if (UiSystem* s = UiSystem::find()) s->pressed.remove(pressToken_);
    pressToken_ = 0;
    if (SceneObject* l = list_.get(); l && !l->destroyed() && !l->destroyPending())
        World::current().destroy(l);
    list_.reset();
}

void PopupList::pick(const std::string& item) {
    // item may refer to text held by the handler of an item object that close destroys, so it is
    // copied first and onChange receives the copy.
    value = item;
    close();
    onChange(value);
}

void PopupList::onDisable() { close(); }

}  // namespace engine::ui
