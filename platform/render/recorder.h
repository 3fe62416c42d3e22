#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace engine {

class Camera;

// One drawn item as the recording keeps it.
struct RecordedItem {
    DrawKind kind = DrawKind::Sprite;
    std::string object;      // name of the renderer's object ("" for overlay and debug items)
    int64_t rendererId = 0;  // the renderer's instance id (0 without one)
    std::string material;
    std::string texture;
    SortInfo sort;
    int submesh = 0;
    int vertexCount = 0;
};

// What one camera drew: into its target or onto the screen.
struct RecordedCamera {
    std::string camera;  // object name
    int64_t cameraId = 0;
    bool toTarget = false;
    int width = 0, height = 0;  // target or screen
    std::vector<RecordedItem> items;

    // Names of the objects drawn, in order (one per item).
    std::vector<std::string> objectOrder() const;
};

struct RecordedFrame {
    int64_t frame = 0;
    std::vector<RecordedCamera> cameras;
    std::vector<RecordedItem> overlay;
};

// Keeps, per frame and camera, the items in draw order; off unless switched on.
class Recorder {
   public:
    static constexpr size_t kKeptFrames = 120;

    void setEnabled(bool on) { on_ = on; }
    bool enabled() const { return on_; }
    void clear() { frames_.clear(); }
    const std::deque<RecordedFrame>& frames() const { return frames_; }
    // The newest frame, or null.
    const RecordedFrame* last() const { return frames_.empty() ? nullptr : &frames_.back(); }

    // Called by the render system.
    RecordedFrame& frame(int64_t number);
    void addCamera(int64_t frameNumber, const Camera& camera, bool toTarget, int w, int h,
                   const DrawList& list);
    void addOverlay(int64_t frameNumber, const DrawList& list);

   private:
    static RecordedItem record(const DrawItem& item);
    bool on_ = false;
    std::deque<RecordedFrame> frames_;
};

}  // namespace engine
