/*
 * Copies what a draw list holds into plain names, ids and counts, so a recording stays readable
 * after the renderers, materials and textures are gone. A camera's items and the overlay join the
 * same frame entry when their calls carry the same number one after another.
 */
#include "platform/render/recorder.h"

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"

namespace engine {

std::vector<std::string> RecordedCamera::objectOrder() const {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(i.object);
    return out;
}

RecordedFrame& Recorder::frame(int64_t number) {
    // Compares with the newest entry alone, so calls for one number must come together; going back
    // to an earlier number opens a second entry. The 121st entry pushes out the oldest.
    if (frames_.empty() || frames_.back().frame != number) {
        frames_.emplace_back().frame = number;
        while (frames_.size() > kKeptFrames) frames_.pop_front();
    }
    return frames_.back();
}

RecordedItem Recorder::record(const DrawItem& item) {
    RecordedItem r;
    r.kind = item.kind;
    // Without a living source the name stays empty and the id 0.
    if (item.source && !item.source->destroyed()) {
        r.object = item.source->object().name();
        r.rendererId = item.source->instanceId();
    }
    if (item.material) r.material = item.material->name;
    if (item.texture) r.texture = item.texture->name;
    r.sort = item.sort;
    r.submesh = item.submesh;
    r.vertexCount = static_cast<int>(item.vertexCount);
    return r;
}

void Recorder::addCamera(int64_t number, const Camera& camera, bool toTarget, int w, int h,
                         const DrawList& list) {
    if (!on_) return;
    RecordedCamera c;
    c.camera = camera.object().name();
    c.cameraId = camera.instanceId();
    c.toTarget = toTarget;
    c.width = w;
    c.height = h;
    for (auto& item : list.items()) c.items.push_back(record(item));
    frame(number).cameras.push_back(std::move(c));
}

void Recorder::addOverlay(int64_t number, const DrawList& list) {
    if (!on_) return;
    auto& f = frame(number);
    for (auto& item : list.items()) f.overlay.push_back(record(item));
}

}  // namespace engine
