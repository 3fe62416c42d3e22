#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/vec.h"
#include "platform/render/draw_list.h"

struct ImGuiContext;
struct ImFont;

namespace engine {
class Texture2D;
}

namespace engine::gui {

// The engine's immediate-mode GUI frame (a per-engine service). The first facade call of a GUI pass opens
// an ImGui frame, fed from the engine's input (window and headless alike); the AfterGui hook closes it and
// hands its triangles to the render system's backend, above the overlay list. With the recording backend
// nothing is drawn.
class GuiPass {
   public:
    GuiPass();
    ~GuiPass();
    GuiPass(const GuiPass&) = delete;
    GuiPass& operator=(const GuiPass&) = delete;

    static GuiPass& current();

    // Opens this pass's frame if none is open; false when no frame can run.
    bool ensureFrame();
    bool frameOpen() const { return open_; }
    // Frames run so far, and the vertices the last finished one holds.
    int64_t framesRun() const { return framesRun_; }
    int lastVertexCount() const { return lastVertices_; }
    // Screen rectangle (pixels, top-left) of the latest facade item.
    const Rect& lastItemRect() const { return lastItem_; }
    void setLastItemRect(const Rect& r) { lastItem_ = r; }

    // Test recorder, off by default: each facade item of the latest pass (a new pass starts empty).
    struct RecordedItem {
        enum class Kind { Button, Label };
        Kind kind = Kind::Label;
        Rect rect;  // screen pixels, top-left
        std::string text;
        float fontSize = 0;
    };
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    const std::vector<RecordedItem>& recorded() const { return recorded_; }
    void record(RecordedItem::Kind kind, const Rect& rect, std::string_view text, float fontSize) {
        if (recording_) recorded_.push_back({kind, rect, std::string(text), fontSize});
    }

    // The baked font nearest to size, and the scale that brings it to size.
    ImFont* font(float size, float& scale) const;

    // Layout state of the facade.
    struct ScrollState {
        Vec2* scroll = nullptr;
        Vec2 origin;         // screen position of content point (0, 0)
        float clip[4] = {};  // visible screen rectangle: x0, y0, x1, y1
        uint32_t id = 0;
        bool child = false;  // an ImGui child window was opened
    };
    std::vector<ScrollState>& scrollStack() { return scrolls_; }
    // One entry per open horizontal group: whether it holds an item yet.
    std::vector<bool>& rows() { return rows_; }
    // What is open, innermost last.
    enum class Open { Group, Scroll };
    std::vector<Open>& nesting() { return nesting_; }
    // Closes the innermost open group or scroll view.
    void closeInnermost();
    // Stable ids for widgets: the text hashed with its occurrence in this frame.
    uint32_t nextId(std::string_view text);
    // The scroll value last written back for a scroll view (to tell a caller's change from ImGui's).
    std::unordered_map<uint32_t, Vec2>& writtenScrolls() { return written_; }

   private:
    void finish();
    void feedInput();
    void draw();

    ImGuiContext* context_ = nullptr;
    std::shared_ptr<Texture2D> fontTexture_;
    uint64_t fontVersion_ = 0;  // the atlas version fontTexture_ holds
    DrawList list_;
    bool open_ = false;
    int64_t framesRun_ = 0;
    int lastVertices_ = 0;
    Rect lastItem_;
    uint64_t hook_ = 0;
    bool pendingRelease_[3] = {};
    std::vector<ScrollState> scrolls_;
    std::vector<bool> rows_;
    std::vector<Open> nesting_;
    std::unordered_map<uint32_t, int> idUses_;
    std::unordered_map<uint32_t, Vec2> written_;
    bool recording_ = false;
    std::vector<RecordedItem> recorded_;
};

}  // namespace engine::gui
