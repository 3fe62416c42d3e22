/*
 * Fills the type registry with what it needs to read the toolkit's components from data, all
 * through one function guarded by a static flag. Components go in through their static type
 * objects, plain structs as records, and enumerations as lists of names. No code here creates a
 * component; it has to run before data that uses these types is loaded.
 */
#include "platform/ui/ui_types.h"

#include "platform/data/type_registry.h"
#include "platform/ui/atlas.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/center_on_child.h"
#include "platform/ui/drag_drop_item.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/listener.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/popup_list.h"
#include "platform/ui/root.h"
#include "platform/ui/screen_anchor.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture.h"
#include "platform/ui/toggle.h"
#include "platform/ui/widget.h"
#include "platform/ui/widget_batch.h"

namespace engine::ui {

void registerTypes() {
    // The flag is set before the work starts, so a nested or later call returns at once and
    // nothing is registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    for (const ComponentType* t :
         {&Root::staticType(),        &Canvas::staticType(),      &CanvasScaler::staticType(),
          &EventCamera::staticType(), &Widget::staticType(),      &Sprite::staticType(),
          &Texture::staticType(),     &Label::staticType(),       &Panel::staticType(),
          &ScrollView::staticType(),  &PanelSpring::staticType(), &CenterOnChild::staticType(),
          &Grid::staticType(),        &PopupList::staticType(),   &DragDropItem::staticType(),
          &Button::staticType(),      &Listener::staticType(),    &ScreenAnchor::staticType(),
          &GridLayout::staticType(),  &Toggle::staticType(),      &InputField::staticType(),
          &WidgetBatch::staticType(), &ScrollBar::staticType()})
        registerComponentType(*t);
    registerRecord<AnchorSide>();
    registerRecord<AtlasSprite>();
    registerRecord<AtlasFile>();
    // Only names are passed, so their position has to carry the value: "BasedOnHeight" stands
    // third because AspectMode::BasedOnHeight is 2. Reordering the enumeration without its list
    // would make data load as the wrong mode.
    registerEnum<AspectMode>({"Free", "BasedOnWidth", "BasedOnHeight"});
    registerEnum<Clipping>({"None", "Clip"});
    registerEnum<SpriteType>({"Simple", "Sliced"});
    registerEnum<TextAlignment>({"Left", "Center", "Right", "Auto"});
    registerEnum<Overflow>({"ShrinkContent", "ClampContent", "ResizeFreely", "ResizeHeight"});
    registerEnum<Movement>({"Horizontal", "Vertical", "Unrestricted"});
    registerEnum<DragEffect>({"None", "Momentum", "MomentumAndSpring"});
    registerEnum<Arrangement>({"Horizontal", "Vertical"});
    registerEnum<GridSorting>({"None", "Alphabetic"});
    registerEnum<DragRestriction>({"None", "Horizontal", "Vertical"});
    // Goes round the edge clockwise from the bottom left, with the centre last.
    registerEnum<ScreenSide>(
        {"BottomLeft", "Left", "TopLeft", "Top", "TopRight", "Right", "BottomRight", "Bottom", "Center"});
    registerEnum<ContentType>({"Standard", "Decimal"});
    Atlas::registerLoader();
}

}  // namespace engine::ui
