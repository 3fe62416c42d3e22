/*
 * Draws labels, buttons, scroll views and horizontal groups through ImGui, either in a given
 * rectangle or where ImGui's cursor stands. Calls that draw or open something first make sure that
 * the current GuiPass has a frame. Rectangles become screen positions through the innermost scroll
 * view. Measuring and drawing both break text with layoutLines. Scroll views and groups are also
 * pushed on one shared nesting list, which lets an end call find and close inner scopes that were
 * left open.
 */
#include "platform/gui/gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <string>
#include <vector>

#include "platform/base/color_spans.h"
#include "platform/base/log.h"
#include "platform/gui/gui_fonts.h"
#include "platform/gui/gui_pass.h"

namespace engine::gui {
namespace {

// A half-open range of byte offsets into the text without colour tags, and its width at the
// requested font size.
struct Line {
    size_t begin = 0, end = 0;
    float width = 0;
};

ImU32 toImColor(const Color& c) {
    Color32 b(c);
    return IM_COL32(b.r, b.g, b.b, b.a);
}

// Lines as ImGui's word wrap breaks them: at spaces, or inside a word that does not fit.
std::vector<Line> layoutLines(ImFont* font, float size, const std::string& text, float wrapWidth) {
    requireGlyphs(font, text);  // before anything is measured
    std::vector<Line> lines;
    // The wrap function takes a factor, not a size: size 24 with a FontSize of 16 gives 1.5.
    float scale = size / font->FontSize;
    const char* start = text.data();
    const char* end = start + text.size();
    const char* s = start;
    while (s < end) {
        const char* eol;
        if (wrapWidth > 0) {
            eol = font->CalcWordWrapPositionA(scale, s, end, wrapWidth);
            if (eol == s && *s != '\n') {  // nothing fits: take one character to make progress
                unsigned int c = 0;
                eol = s + ImTextCharFromUtf8(&c, s, end);
            }
        } else {
            eol = s;
            while (eol < end && *eol != '\n') ++eol;
        }
        // Trailing blanks are cut before measuring, so centred and right-aligned lines are placed
        // by their visible text.
        const char* trimmed = eol;
        while (trimmed > s && (trimmed[-1] == ' ' || trimmed[-1] == '\t')) --trimmed;
        Line l{static_cast<size_t>(s - start), static_cast<size_t>(trimmed - start), 0};
        l.width = font->CalcTextSizeA(size, FLT_MAX, 0, s, trimmed).x;
        lines.push_back(l);
        s = eol;
        // The blanks at a wrap point belong to neither line. Without wrapping they stay, and
        // blanks that follow a newline stay in both cases.
        if (wrapWidth > 0)
            while (s < end && (*s == ' ' || *s == '\t')) ++s;
        // The newline itself is in no line. A final one still opens an empty line: "a\n" gives the
        // ranges 0-1 and 2-2.
        if (s < end && *s == '\n') {
            ++s;
            if (s == end) lines.push_back({text.size(), text.size(), 0});
        }
    }
    // Empty text counts as one empty line, so it measures one font size high and not zero.
    if (lines.empty()) lines.push_back({0, 0, 0});
    return lines;
}

// The anchor is read as a cell of a 3 by 3 grid, row by row: value 5 is column 2, row 1. In both
// directions 1 means centred, and 2 means right or bottom.
int column(TextAnchor a) { return static_cast<int>(a) % 3; }
int row(TextAnchor a) { return static_cast<int>(a) / 3; }

// Screen position of a rectangle given in the current scroll view's content coordinates.
ImVec2 toScreen(GuiPass& pass, float x, float y) {
    auto& scrolls = pass.scrollStack();
    // Only the innermost view is needed: its origin was itself worked out from a position that
    // went through the outer views.
    if (scrolls.empty()) return {x, y};
    return {scrolls.back().origin.x + x, scrolls.back().origin.y + y};
}

// Whether a screen rectangle can be seen at all (inside every open scroll view's clip).
bool visible(GuiPass& pass, ImVec2 a, ImVec2 b) {
    // Rectangles that merely touch a clip edge count as hidden. With no scroll view open,
    // everything counts as visible.
    for (auto& s : pass.scrollStack())
        if (b.x <= s.clip[0] || a.x >= s.clip[2] || b.y <= s.clip[1] || a.y >= s.clip[3]) return false;
    return true;
}

void drawText(GuiPass& pass, ImVec2 pos, ImVec2 size, std::string_view text, const GuiStyle& style) {
    if (!visible(pass, pos, ImVec2(pos.x + size.x, pos.y + size.y))) return;
    float scale = 1;
    ImFont* font = pass.font(style.fontSize, scale);
    SpannedText st = splitColorTags(text, style.textColor);
    std::vector<Line> lines = layoutLines(font, style.fontSize, st.plain, style.wordWrap ? size.x : 0);
    float total = style.fontSize * static_cast<float>(lines.size());
    float y = pos.y;
    // Three lines at font size 20 are 60 high; in a box 100 high, centring starts them 20 down and
    // bottom alignment 40 down. Text taller than the box gives a negative shift and starts above
    // it.
    if (row(style.alignment) == 1) y += (size.y - total) * 0.5f;
    if (row(style.alignment) == 2) y += size.y - total;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const char* base = st.plain.data();
    for (const Line& l : lines) {
        float x = pos.x;
        if (column(style.alignment) == 1) x += (size.x - l.width) * 0.5f;
        if (column(style.alignment) == 2) x += size.x - l.width;
        for (const ColorSpan& sp : st.spans) {
            size_t b = std::max(sp.begin, l.begin), e = std::min(sp.end, l.end);
            if (b >= e) continue;
            float dx = font->CalcTextSizeA(style.fontSize, FLT_MAX, 0, base + l.begin, base + b).x;
            dl->AddText(font, style.fontSize, ImVec2(x + dx, y), toImColor(sp.color), base + b, base + e);
        }
        y += style.fontSize;
    }
}

ImVec2 singleLineSize(GuiPass& pass, std::string_view text, const GuiStyle& style) {
    float scale = 1;
    ImFont* font = pass.font(style.fontSize, scale);
    SpannedText st = splitColorTags(text, style.textColor);
    // A wrap width of 0 turns wrapping off, so only newlines split the text; with several lines,
    // the widest sets the width.
    std::vector<Line> lines = layoutLines(font, style.fontSize, st.plain, 0);
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    return {w, style.fontSize * static_cast<float>(lines.size())};
}

bool drawable(const Rect& rect, const GuiStyle& style) {
    // InvisibleButton asserts on a zero width or height, so empty rectangles are turned away
    // before they reach it.
    return style.fontSize >= 1 && rect.width > 0 && rect.height > 0;
}

bool buttonAt(GuiPass& pass, ImVec2 pos, ImVec2 size, std::string_view text, const GuiStyle& style) {
    // The id, the record and the ImGui item come before the visibility test, so a button scrolled
    // out of view still goes through them; only its painting is skipped.
    uint32_t id = pass.nextId(text);
    pass.setLastItemRect({pos.x, pos.y, size.x, size.y});
    pass.record(GuiPass::RecordedItem::Kind::Button, pass.lastItemRect(), text, style.fontSize);
    ImGui::SetCursorScreenPos(pos);
    // The buttons share the label "##button", so the pushed id is what tells them apart for ImGui.
    ImGui::PushID(static_cast<int>(id));
    bool clicked = ImGui::InvisibleButton("##button", size);
    // These ask about the last submitted item, so they must be read before another item follows.
    bool held = ImGui::IsItemActive(), hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    if (visible(pass, pos, ImVec2(pos.x + size.x, pos.y + size.y))) {
        ImGuiCol c = held ? ImGuiCol_ButtonActive : hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
        ImGui::GetWindowDrawList()->AddRectFilled(pos, ImVec2(pos.x + size.x, pos.y + size.y),
                                                  ImGui::GetColorU32(c), ImGui::GetStyle().FrameRounding);
        drawText(pass, pos, size, text, style);
    }
    return clicked;
}

// Where the next automatic item goes: after the previous one in a horizontal group.
void placeAutomatic(GuiPass& pass) {
    auto& rows = pass.rows();
    if (rows.empty()) return;
    // The flag is false until the group has its first item. SameLine before that one would join it
    // to whatever came before it.
    if (rows.back()) ImGui::SameLine();
    rows.back() = true;
}

}  // namespace

GuiStyle buttonStyle() {
    GuiStyle s;
    s.alignment = TextAnchor::MiddleCenter;
    return s;
}

bool button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!drawable(rect, style)) return false;
    GuiPass& pass = GuiPass::current();
    if (!pass.ensureFrame()) return false;
    return buttonAt(pass, toScreen(pass, rect.x, rect.y), ImVec2(rect.width, rect.height), text, style);
}

void label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!drawable(rect, style)) return;
    GuiPass& pass = GuiPass::current();
    if (!pass.ensureFrame()) return;
    ImVec2 pos = toScreen(pass, rect.x, rect.y);
    pass.setLastItemRect({pos.x, pos.y, rect.width, rect.height});
    pass.record(GuiPass::RecordedItem::Kind::Label, pass.lastItemRect(), text, style.fontSize);
    drawText(pass, pos, ImVec2(rect.width, rect.height), text, style);
}

float calcHeight(std::string_view text, const GuiStyle& style, float width) {
    if (style.fontSize < 1) return 0;
    float scale = 1;
    ImFont* font = GuiPass::current().font(style.fontSize, scale);
    SpannedText st = splitColorTags(text, style.textColor);
    // layoutLines takes 0 or less as "no wrapping", so a wrapped style raises such widths to 1.
    float wrap = style.wordWrap ? std::max(width, 1.f) : 0;
    return style.fontSize * static_cast<float>(layoutLines(font, style.fontSize, st.plain, wrap).size());
}

void beginScrollView(const Rect& rect, Vec2& scroll, const Rect& contentRect) {
    GuiPass& pass = GuiPass::current();
    if (!pass.ensureFrame()) return;
    GuiPass::ScrollState state;
    state.id = pass.nextId("##scroll_view");
    ImVec2 pos = toScreen(pass, rect.x, rect.y);
    if (rect.width > 0 && rect.height > 0) {
        auto& written = pass.writtenScrolls();
        auto it = written.find(state.id);
        // ImGui gets the caller's scroll only if it differs from the value stored under this id,
        // or none is stored; otherwise ImGui's own scroll stands. The SetNextWindow calls affect
        // the next window begun, so they precede BeginChild.
        if (it == written.end() || !(it->second == scroll))
            ImGui::SetNextWindowScroll(ImVec2(scroll.x, scroll.y));
        ImGui::SetCursorScreenPos(pos);
        ImGuiWindowFlags flags = contentRect.width > rect.width ? ImGuiWindowFlags_HorizontalScrollbar : 0;
        // The content size is known up front, so a scroll set before the first frame is not clamped away.
        ImGui::SetNextWindowContentSize(
            ImVec2(std::max(contentRect.width, 0.f), std::max(contentRect.height, 0.f)));
        ImGui::BeginChild(static_cast<ImGuiID>(state.id), ImVec2(rect.width, rect.height), false, flags);
        ImVec2 wp = ImGui::GetWindowPos();
        // The origin is where content coordinate 0 falls on screen. With the window at 100, a
        // scroll of 30 and contentRect.x 10 it is 60, so content x 50 lands at 110.
        state.origin = {wp.x - ImGui::GetScrollX() - contentRect.x,
                        wp.y - ImGui::GetScrollY() - contentRect.y};
        state.clip[0] = wp.x;
        state.clip[1] = wp.y;
        state.clip[2] = wp.x + rect.width;
        state.clip[3] = wp.y + rect.height;
        state.child = true;
        // The state holds the address of the caller's vector, not a copy.
        state.scroll = &scroll;
    } else {
        // A zero-sized view shows nothing; what is inside is measured, not drawn.
        state.origin = {pos.x, pos.y};
        state.clip[0] = state.clip[2] = pos.x;
        state.clip[1] = state.clip[3] = pos.y;
    }
    // Pushed for zero-sized views too, so endScrollView finds its partner either way.
    pass.scrollStack().push_back(state);
    pass.nesting().push_back(GuiPass::Open::Scroll);
}

void endScrollView() {
    GuiPass& pass = GuiPass::current();
    auto& nesting = pass.nesting();
    if (pass.scrollStack().empty()) {
        log::warning("gui: endScrollView without beginScrollView");
        return;
    }
    // ImGui scopes must close in reverse order. With Scroll, Group, Group open, both groups are
    // closed with a warning each, and then the view.
    while (!nesting.empty() && nesting.back() != GuiPass::Open::Scroll) {
        log::warning("gui: a horizontal group was left open inside a scroll view");
        pass.closeInnermost();
    }
    pass.closeInnermost();
}

void beginHorizontal() {
    GuiPass& pass = GuiPass::current();
    if (!pass.ensureFrame()) return;
    // Runs before the new row is pushed, so the group takes its place as one item of the enclosing
    // row.
    placeAutomatic(pass);
    ImGui::BeginGroup();
    pass.rows().push_back(false);
    pass.nesting().push_back(GuiPass::Open::Group);
}

void endHorizontal() {
    GuiPass& pass = GuiPass::current();
    auto& nesting = pass.nesting();
    if (pass.rows().empty()) {
        log::warning("gui: endHorizontal without beginHorizontal");
        return;
    }
    while (!nesting.empty() && nesting.back() != GuiPass::Open::Group) {
        log::warning("gui: a scroll view was left open inside a horizontal group");
        pass.closeInnermost();
    }
    pass.closeInnermost();
}

void label(std::string_view text, const GuiStyle& style) {
    if (style.fontSize < 1) return;
    GuiPass& pass = GuiPass::current();
    if (!pass.ensureFrame()) return;
    placeAutomatic(pass);
    ImVec2 size = singleLineSize(pass, text, style);
    // Read after placeAutomatic, which may move the cursor onto the previous item's line, and
    // before Dummy, which moves it past this label.
    ImVec2 pos = ImGui::GetCursorScreenPos();
    pass.setLastItemRect({pos.x, pos.y, size.x, size.y});
    pass.record(GuiPass::RecordedItem::Kind::Label, pass.lastItemRect(), text, style.fontSize);
    // Painting through the draw list reserves no space; Dummy makes the layout advance by the
    // text's size.
    ImGui::Dummy(size);
    drawText(pass, pos, size, text, style);
}

bool button(std::string_view text, const GuiStyle& style) {
    if (style.fontSize < 1) return false;
    GuiPass& pass = GuiPass::current();
    if (!pass.ensureFrame()) return false;
    placeAutomatic(pass);
    ImVec2 pad = ImGui::GetStyle().FramePadding;
    ImVec2 text_size = singleLineSize(pass, text, style);
    // Padding counts on both sides: text of 50 by 20 with padding 4 by 3 makes a button of 58 by
    // 26. The style's alignment then places the text within it.
    ImVec2 size(text_size.x + pad.x * 2, text_size.y + pad.y * 2);
    return buttonAt(pass, ImGui::GetCursorScreenPos(), size, text, style);
}

}  // namespace engine::gui
