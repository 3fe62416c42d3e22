/*
 * Runs one ImGui frame per GUI pass and turns its triangles into the engine's own draw list.
 * ensureFrame() feeds input and opens the full-screen window on demand; the AfterGui hook calls
 * finish(), which closes groups and scroll views still open, renders, and calls draw(). The
 * nesting, row and scroll stacks are handed out by reference and popped here by closeInnermost(),
 * so they have to be pushed in step. ImGui works on a current context, so this pass selects its
 * own before opening or ending a frame.
 */
#include "platform/gui/gui_pass.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/gui/gui_fonts.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/time/runtime.h"

namespace engine::gui {
namespace {

constexpr ImGuiWindowFlags kScreenWindowFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
    ImGuiWindowFlags_NoScrollWithMouse;

// FNV-1a over the bytes. The cast to uint8_t keeps UTF-8 bytes above 0x7F from being sign-extended
// where char is signed.
uint32_t hashText(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

}  // namespace

GuiPass& GuiPass::current() { return Runtime::current().service<GuiPass>(); }

GuiPass::GuiPass() {
    RenderSystem::current();  // made first, so it outlives this pass
    // A context given an atlas does not own it, so destroying this context leaves the process-wide
    // atlas intact.
    context_ = ImGui::CreateContext(&fontAtlas());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(0, 0);
    // After the overlay list is drawn (the render system's AfterGui hook runs at order 0).
    hook_ = Runtime::current().addPhaseHook(
        FramePhase::AfterGui, [this] { finish(); }, hook_order::kGuiFinish);
}

// The hook captures this, so it is removed first. A frame still open is ended without being
// rendered, before its context goes.
GuiPass::~GuiPass() {
    if (Runtime::exists()) Runtime::current().removePhaseHook(hook_);
    ImGui::SetCurrentContext(context_);
    if (open_) ImGui::EndFrame();
    ImGui::DestroyContext(context_);
}

// Reads the result of the last ImGui::Render(), which stays valid until the next NewFrame();
// finish() calls this straight after rendering.
void GuiPass::draw() {
    RenderSystem* rs = RenderSystem::find();
    ImDrawData* data = ImGui::GetDrawData();
    if (!rs || !rs->sdlBackend() || !data || data->TotalVtxCount == 0)
        return;  // the recording backend draws nothing
    int w = Device::screenWidth(), h = Device::screenHeight();
    if (w <= 0 || h <= 0) return;
    // White with the atlas as alpha; ImGui's rows run top-down, a texture's bottom-up. Sent again when
    // glyphs were added.
    if (!fontTexture_ || fontVersion_ != atlasVersion()) {
        unsigned char* pixels = nullptr;
        int tw = 0, th = 0;
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &tw, &th);
        if (!fontTexture_) fontTexture_ = Texture2D::create(tw, th, TextureFormat::RGBA32);
        if (!fontTexture_) return;
        fontVersion_ = atlasVersion();
        std::vector<Color32> rows(static_cast<size_t>(tw) * th);
        for (int y = 0; y < th; ++y) {
            const unsigned char* src = pixels + static_cast<size_t>(y) * tw;
            Color32* dst = &rows[static_cast<size_t>(th - 1 - y) * tw];
            for (int x = 0; x < tw; ++x) dst[x] = Color32(255, 255, 255, src[x]);
        }
        fontTexture_->setPixels32(rows);
        fontTexture_->name = "gui font atlas";
        fontTexture_->apply();
    }
    DrawList& list = list_;
    list.clear();
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* cl = data->CmdLists[n];
        for (const ImDrawCmd& cmd : cl->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            // ImGui gives a clip as two corners, the draw list takes a corner and a size: (10, 20,
            // 110, 70) becomes x 10, y 20, width 100, height 50.
            ClipRect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                          static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                          static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y), true};
            if (clip.w <= 0 || clip.h <= 0) continue;
            list.begin(DrawKind::Overlay, fontTexture_.get(), BlendMode::Blend, clip);
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                // Indices are resolved here, one vertex per index, so the triangles below are
                // simply 0 1 2, 3 4 5 and so on within the batch.
                const ImDrawVert& v = cl->VtxBuffer[cmd.VtxOffset + cl->IdxBuffer[cmd.IdxOffset + i]];
                DrawVertex d;
                d.x = v.pos.x, d.y = v.pos.y;
                d.r = static_cast<uint8_t>(v.col >> IM_COL32_R_SHIFT),
                d.g = static_cast<uint8_t>(v.col >> IM_COL32_G_SHIFT);
                d.b = static_cast<uint8_t>(v.col >> IM_COL32_B_SHIFT),
                d.a = static_cast<uint8_t>(v.col >> IM_COL32_A_SHIFT);
                d.u = v.uv.x, d.v = v.uv.y;
                list.addVertex(d);
            }
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3)
                list.addTriangle(static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2));
            list.end();
        }
    }
    rs->backend().setTarget(nullptr);
    rs->backend().draw(list, {0, 0, w, h});
}

// Must run before NewFrame(), which takes the display size, time step and mouse state from the io
// fields set here.
void GuiPass::feedInput() {
    ImGuiIO& io = ImGui::GetIO();
    Input& in = Input::current();
    float w = static_cast<float>(std::max(0, Device::screenWidth()));
    float h = static_cast<float>(std::max(0, Device::screenHeight()));
    io.DisplaySize = ImVec2(w, h);
    double dt = Time::realDelta();
    // ImGui asserts on a time step of zero after its first frame, so a frame without elapsed time
    // counts as 1/60 s.
    io.DeltaTime = dt > 0 ? static_cast<float>(dt) : 1.f / 60.f;

    Vec2 pos = in.mousePosition();
    bool held[3], pressed[3];
    for (int b = 0; b < 3; ++b) {
        held[b] = in.mouseHeld(b);
        pressed[b] = in.mouseDown(b);
    }
    for (const Touch& t : in.touches())
        if (t.id == 0 && !t.fromMouse) {  // a real finger; the mouse's own touch is the mouse
            pos = t.position;
            held[0] = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            // An ended finger counts as pressed but not held, so the loop below shows it down for
            // this frame and up in the next. A cancelled one is neither and reads as up at once.
            pressed[0] = t.phase == TouchPhase::Began || (!held[0] && t.phase == TouchPhase::Ended);
        }
    // Input positions count up from the bottom, ImGui's down from the top: at height 720, y 700
    // becomes 20.
    io.MousePos = ImVec2(pos.x, h - pos.y);
    for (int b = 0; b < 3; ++b) {
        // A press and release within one frame shows as down now and up in the next frame.
        bool down = held[b] || pressed[b];
        if (pendingRelease_[b]) {
            down = held[b];
            pendingRelease_[b] = false;
        } else if (pressed[b] && !held[b]) {
            pendingRelease_[b] = true;
        }
        io.MouseDown[b] = down;
    }
    Vec2 wheel = in.wheel();
    io.MouseWheel = wheel.y;
    io.MouseWheelH = wheel.x;
    if (!in.textInput().empty()) io.AddInputCharactersUTF8(in.textInput().c_str());
}

bool GuiPass::ensureFrame() {
    if (open_) return true;
    ImGui::SetCurrentContext(context_);
    feedInput();
    ImGui::NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    // Without padding and border, content starts at pixel (0, 0) of the screen. Begin() has read
    // both values by the time they are popped, so they do not leak into child windows.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    ImGui::Begin("##engine_gui", nullptr, kScreenWindowFlags);
    ImGui::PopStyleVar(2);
    open_ = true;
    // Occurrence counts restart with the frame; otherwise the same button would get a new id every
    // pass and a click could not span two frames.
    idUses_.clear();
    recorded_.clear();
    return true;
}

void GuiPass::finish() {
    if (!open_) {
        recorded_.clear();  // a pass without items
        return;
    }
    ImGui::SetCurrentContext(context_);
    if (!nesting_.empty())
        log::warning("gui: a scroll view or horizontal group was left open; closed at the end of the pass");
    for (auto& sc : scrolls_) sc.scroll = nullptr;  // the caller's value may be gone by now
    while (!nesting_.empty()) closeInnermost();
    ImGui::End();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    lastVertices_ = data ? data->TotalVtxCount : 0;
    open_ = false;
    ++framesRun_;
    draw();
}

// Pops the nesting entry and the matching row or scroll entry together. ImGui needs its EndGroup
// and EndChild calls in the reverse order of opening, which the nesting stack provides.
void GuiPass::closeInnermost() {
    if (nesting_.empty()) return;
    Open kind = nesting_.back();
    nesting_.pop_back();
    if (kind == Open::Group) {
        ImGui::EndGroup();
        rows_.pop_back();
        return;
    }
    ScrollState& s = scrolls_.back();
    if (s.child) {
        // The offset is read before EndChild(), while the child is still the current window. The
        // pointer is null when finish() closes the view, and then nothing is written back.
        if (s.scroll) {
            *s.scroll = Vec2{ImGui::GetScrollX(), ImGui::GetScrollY()};
            written_[s.id] = *s.scroll;
        }
        ImGui::EndChild();
    }
    scrolls_.pop_back();
}

// Size 16 picks 13 (3 away, against 4 for 20) with a scale of 16/13, about 1.23. On a tie, as with
// 33 between 26 and 40, the smaller font stays because the comparison is strict.
ImFont* GuiPass::font(float size, float& scale) const {
    int best = 0;
    for (int i = 1; i < kBakedFontCount; ++i)
        if (std::fabs(kBakedFontSizes[i] - size) < std::fabs(kBakedFontSizes[best] - size)) best = i;
    ImFont* f = bakedFont(best);
    scale = size / f->FontSize;
    return f;
}

// Two buttons with the same text get h * 31 + 1 and h * 31 + 2. Ids therefore hold from frame to
// frame only while items of equal text keep their order.
uint32_t GuiPass::nextId(std::string_view text) {
    uint32_t h = hashText(text);
    int use = idUses_[h]++;
    return h * 31u + static_cast<uint32_t>(use) + 1u;
}

}  // namespace engine::gui
