/*
 * Decides what each frame shows and hands it to a backend. Phase hooks drive it: one pass tells
 * renderers whether a camera sees them, the next culls, sorts and draws per camera, then come the
 * overlay quads and the present. Captures and immediate renders share the same path through
 * drawCamera. Renderers, cameras and groups are held by Ref, which reads as null once its object
 * is gone, so loops test or sweep before use. The draw list and sort buffers are shared members
 * that the next build overwrites.
 */
#include "platform/render/render_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/base/rect.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_backend.h"
#include "platform/render/sorting_group.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace engine {

RenderSystem& RenderSystem::current() { return Runtime::current().service<RenderSystem>(); }

// Asks for the runtime first, so it gives null where none exists.
RenderSystem* RenderSystem::find() {
    return Runtime::exists() ? Runtime::current().findService<RenderSystem>() : nullptr;
}

// Starts on the recording backend, so backend_ is set before a window or offscreen surface is
// chosen. The hooks capture this; their tokens are kept for the destructor to remove.
RenderSystem::RenderSystem() : backend_(std::make_unique<RecordingBackend>()) {
    Runtime& e = Runtime::current();
    hooks_.push_back(e.addPhaseHook(
        FramePhase::Visibility, [this] { visibilityPass(); }, hook_order::kVisibility));
    hooks_.push_back(e.addPhaseHook(
        FramePhase::Render, [this] { renderFrame(); }, hook_order::kRender));
    hooks_.push_back(e.addPhaseHook(
        FramePhase::AfterGui, [this] { drawOverlay(); }, hook_order::kRenderOverlay));
    hooks_.push_back(e.addPhaseHook(
        FramePhase::Present, [this] { present(); }, hook_order::kPresent));
}

RenderSystem::~RenderSystem() {
    if (Runtime::exists())
        for (auto t : hooks_) Runtime::current().removePhaseHook(t);
    // Emptied in the body, while backend_ still exists: members are destroyed after it, and a
    // pooled target gives back its GPU texture when it dies.
    pool_.clear();
    overlay_.clear();
}

// ---------------------------------------------------------------------------------------------
// Backends

void RenderSystem::useRecordingBackend() {
    backend_ = std::make_unique<RecordingBackend>();
    sdl_ = nullptr;
}

bool RenderSystem::useOffscreenBackend(int width, int height) {
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) {
        log::error("render: offscreen size " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused");
        return false;
    }
    auto b = SdlBackend::offscreen(width, height);
    // On failure the previous backend stays in use.
    if (!b) return false;
    // Read before the move, which empties b. sdl_ merely points at what backend_ owns, so the two
    // must change together.
    sdl_ = b.get();
    backend_ = std::move(b);
    // Drawing, the overlay and screen reads take their size from Device, so it has to match the
    // new surface.
    Device::setScreenSize(width, height);
    return true;
}

bool RenderSystem::useWindowBackend(SDL_Window* window, bool softwareOnly) {
    auto b = SdlBackend::forWindow(window, softwareOnly);
    if (!b) return false;
    sdl_ = b.get();
    backend_ = std::move(b);
    return true;
}

SDL_Renderer* RenderSystem::sdlRenderer() const { return backend_->sdl(); }

bool RenderSystem::drawingAllowed() const {
    return !minimised_ && Device::screenWidth() > 0 && Device::screenHeight() > 0;
}

// ---------------------------------------------------------------------------------------------
// Registration

void RenderSystem::addRenderer(Renderer& r) {
    Ref<Renderer> ref(&r);
    // Adding twice has no effect. The order here is the order of registration; drawing order comes
    // from sorting.
    if (std::find(renderers_.begin(), renderers_.end(), ref) == renderers_.end()) renderers_.push_back(ref);
}

void RenderSystem::addCamera(Camera& c) {
    Ref<Camera> ref(&c);
    if (std::find(cameras_.begin(), cameras_.end(), ref) == cameras_.end()) cameras_.push_back(ref);
}

void RenderSystem::addGroup(SortingGroup& g) {
    Ref<SortingGroup> ref(&g);
    if (std::find(groups_.begin(), groups_.end(), ref) == groups_.end()) groups_.push_back(ref);
}

std::vector<Camera*> RenderSystem::cameras() {
    std::vector<Camera*> out;
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [](const Ref<Camera>& r) { return !r; }),
                   cameras_.end());
    for (auto& r : cameras_) {
        Camera* c = r.get();
        if (c->isActiveAndEnabled() && !c->object().destroyPending()) out.push_back(c);
    }
    if (out.size() > 1) {
        // Listing order of the objects.
        const auto& listing = World::current().listing();
        // An object that is not in the listing gets the position past the end, so its camera comes
        // after the listed ones. Cameras at equal positions, such as two on one object, go by
        // instance id.
        auto position = [&](Camera* c) {
            auto it = std::find(listing.begin(), listing.end(), &c->object());
            return it - listing.begin();
        };
        std::stable_sort(out.begin(), out.end(), [&](Camera* a, Camera* b) {
            auto pa = position(a), pb = position(b);
            return pa != pb ? pa < pb : a->instanceId() < b->instanceId();
        });
    }
    return out;
}

Camera* RenderSystem::mainCamera() {
    Camera* best = nullptr;
    ptrdiff_t bestPos = 0;
    const auto& listing = World::current().listing();
    // One pass that keeps the smallest pair of position and id, the same order as cameras(),
    // without sorting and without removing dead entries.
    for (auto& r : cameras_) {
        Camera* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->object().destroyPending() ||
            !c->object().compareTag("MainCamera"))
            continue;
        ptrdiff_t pos = std::find(listing.begin(), listing.end(), &c->object()) - listing.begin();
        if (!best || pos < bestPos || (pos == bestPos && c->instanceId() < best->instanceId())) {
            best = c;
            bestPos = pos;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Visibility

void RenderSystem::visibilityPass() {
    // Swept before the loops below, which go by index rather than iterator because the callbacks
    // they make may append renderers.
    renderers_.erase(
        std::remove_if(renderers_.begin(), renderers_.end(), [](const Ref<Renderer>& r) { return !r; }),
        renderers_.end());
    // Trails sample their points first.
    for (size_t i = 0; i < renderers_.size(); ++i)
        if (Renderer* r = renderers_[i].get(); r && r->isActiveAndEnabled()) r->beforeVisibility();

    // Views are taken once, after beforeVisibility has run, and then shared by the tests of all
    // renderers in this pass.
    views_.clear();
    for (auto& ref : cameras_) {
        Camera* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || c->object().destroyPending()) continue;
        views_.push_back(c->view());
    }
    const size_t count = renderers_.size();  // renderers made by the callbacks are tested next pass
    for (size_t i = 0; i < count; ++i) {
        Renderer* r = renderers_[i].get();
        if (!r) continue;
        // An inactive renderer counts as unseen, so switching off a visible one on an active
        // object leads to onInvisible.
        bool seen = false;
        if (r->isActiveAndEnabled()) {
            Bounds b = r->worldBounds();
            // The mask has one bit per layer: layer 5 gives 32.
            int layerBit = 1 << r->object().layer();
            for (auto& v : views_)
                if ((v.cullingMask & layerBit) && v.intersects(b)) {
                    seen = true;
                    break;
                }
        }
        // Callbacks mark a change, not a state; a renderer that stays in view gets no further
        // calls.
        if (seen == r->visible_) continue;
        // Stored before the callbacks, so they run with the new state in place. It is stored even
        // when the object is inactive or a prototype, in which case the change passes without a
        // call.
        r->visible_ = seen;
        SceneObject& o = r->object();
        if (!o.isActiveInTree() || o.isPrototype()) continue;
        // Works on a copy of the component list, since a callback may add or destroy components;
        // each one is checked again just before its turn.
        callbackScratch_.clear();
        for (auto& c : o.components()) callbackScratch_.emplace_back(c.get());
        for (auto& cref : callbackScratch_) {
            Component* c = cref.get();
            if (!c || c->destroyed()) continue;
            if (seen)
                World::current().guarded(*c, "onVisible", [&] { c->onVisible(); });
            else
                World::current().guarded(*c, "onInvisible", [&] { c->onInvisible(); });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sorting

void RenderSystem::indexGroups() {
    groupIndex_.clear();
    groups_.erase(
        std::remove_if(groups_.begin(), groups_.end(), [](const Ref<SortingGroup>& r) { return !r; }),
        groups_.end());
    for (auto& g : groups_)
        if (g->isActiveAndEnabled()) groupIndex_.emplace_back(&g->object(), g.get());
    // Sorted by object address so that groupOn can search by halves; the address has no bearing on
    // drawing order. The id as second key makes the group with the lowest id win when an object
    // carries several.
    std::sort(groupIndex_.begin(), groupIndex_.end(), [](auto& a, auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->instanceId() < b.second->instanceId();
    });
}

// Relies on indexGroups having run for the current build, as the index holds bare pointers to the
// active groups of that moment.
SortingGroup* RenderSystem::groupOn(const void* object) const {
    auto it = std::lower_bound(groupIndex_.begin(), groupIndex_.end(), object,
                               [](const auto& e, const void* o) { return e.first < o; });
    return it != groupIndex_.end() && it->first == object ? it->second : nullptr;
}

// Turns a renderer into a sort key: one level per enclosing group from the outermost inwards, then
// a level for the renderer itself, with distance and instance id for ties.
void RenderSystem::fillEntry(SortEntry& e, Renderer& r, const CameraView& view) {
    e.renderer = &r;
    e.creation = r.instanceId();
    e.distance = view.sortDistance(r.worldBounds().center);
    // Groups from the renderer's object up, innermost first.
    SortingGroup* chain[kMaxLevels - 1];
    int n = 0;
    // Without active groups the walk up the parents is skipped.
    if (!groupIndex_.empty())
        for (const Transform* t = &r.transform(); t; t = t->parent())
            if (SortingGroup* g = groupOn(&t->object())) {
                // With room for three, groups A to D met from the inside out drop A and keep B, C,
                // D.
                if (n == kMaxLevels - 1) {
                    // Deeper nesting than the key holds: the outermost groups still decide.
                    for (int k = 0; k + 1 < n; ++k) chain[k] = chain[k + 1];
                    --n;
                }
                chain[n++] = g;
            }
    e.depth = 0;
    for (int k = n - 1; k >= 0; --k)
        e.levels[e.depth++] = {chain[k]->sortingLayerIndex(), chain[k]->sortingOrder, chain[k]->instanceId()};
    // One slot was left out of the chain's size for this level. The renderer's own layer and order
    // thus count only after those of its groups.
    e.levels[e.depth++] = {r.sortingLayerIndex(), r.sortingOrder, 0};
}

// Compares level by level, so a group sorts as one block. If a group has order 5 and children 0
// and 9, an outside renderer of order 6 on the same layer draws after both, because 6 is compared
// with the group's 5.
bool RenderSystem::sortsBefore(const SortEntry& a, const SortEntry& b) {
    int n = std::min(a.depth, b.depth);
    for (int i = 0; i < n; ++i) {
        const SortLevel &x = a.levels[i], &y = b.levels[i];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        // Two groups with equal layer and order are kept apart by id; otherwise their members
        // would mix by their own orders.
        if (x.group != y.group) return x.group < y.group;
    }
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.distance != b.distance) return a.distance > b.distance;  // farther first
    // std::sort does not keep equal elements in place, so the id settles the last tie and keeps
    // the order the same from frame to frame.
    return a.creation < b.creation;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void RenderSystem::buildList(Camera& camera, const CameraView& view) {
    (void)camera;
    // Cleared ahead of the early return, so an empty viewport gives an empty list and not the
    // previous camera's.
    list_.clear();
    if (view.viewport.w <= 0 || view.viewport.h <= 0) return;
    indexGroups();
    entries_.clear();
    for (auto& ref : renderers_) {
        Renderer* r = ref.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        if (!(view.cullingMask & (1 << r->object().layer()))) continue;
        if (!view.intersects(r->worldBounds())) continue;
        fillEntry(entries_.emplace_back(), *r, view);
    }
    // Pointers are taken once entries_ has stopped growing, since growth may move its elements.
    // Sorting them also avoids moving whole keys around.
    sorted_.clear();
    for (auto& e : entries_) sorted_.push_back(&e);
    std::sort(sorted_.begin(), sorted_.end(),
              [](const SortEntry* a, const SortEntry* b) { return sortsBefore(*a, *b); });
    for (const SortEntry* e : sorted_) {
        // The context carries layer and order of the outermost level: for a renderer inside a
        // group these are the group's values, not its own.
        RenderContext ctx{view, list_, {e->levels[0].layer, e->levels[0].order, e->distance}, e->renderer};
        e->renderer->emit(ctx);
        list_.end();
    }
}

// Builds without drawing or recording. The reference is to the shared list, so its contents last
// until the next camera is built or drawn.
const DrawList& RenderSystem::buildCameraList(Camera& camera) {
    buildList(camera, camera.view());
    return list_;
}

void RenderSystem::appendDebugLines(const CameraView& view) {
    for (auto& l : debugLines_) {
        Vec3 a = view.toCamera(l.a), b = view.toCamera(l.b);
        // A line with either end not in front of the camera is dropped whole, not cut.
        if (!view.inFront(a) || !view.inFront(b)) continue;
        float ax, ay, bx, by;
        view.toPixels(a, ax, ay);
        view.toPixels(b, bx, by);
        float dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
        // A line of no length has no direction to build a width from. The negated test also
        // catches NaN, which fails every comparison.
        if (!(len > 0) || !std::isfinite(len)) continue;
        // Half a pixel to each side at right angles to the line. From (0, 0) to (10, 0) this gives
        // nx = 0 and ny = 0.5, and the corners (0, 0.5), (0, -0.5), (10, -0.5), (10, 0.5).
        float nx = -dy / len * 0.5f, ny = dx / len * 0.5f;
        Color32 c(l.color);
        list_.begin(DrawKind::DebugLine, nullptr, BlendMode::Blend);
        DrawVertex v;
        v.r = c.r, v.g = c.g, v.b = c.b, v.a = c.a;
        const float px[4] = {ax + nx, ax - nx, bx - nx, bx + nx},
                    py[4] = {ay + ny, ay - ny, by - ny, by + ny};
        for (int k = 0; k < 4; ++k) {
            v.x = px[k], v.y = py[k];
            list_.addVertex(v);
        }
        list_.addTriangle(0, 1, 2);
        list_.addTriangle(0, 2, 3);
        list_.end();
    }
}

// Draws one camera into its target or the screen. The target must be set before the clear, and the
// clear must come before the draw; a camera with nothing in view still clears.
void RenderSystem::drawCamera(Camera& camera, bool record) {
    CameraView view = camera.view();
    if (view.viewport.w <= 0 || view.viewport.h <= 0) return;
    const RenderTexture* target = camera.targetTexture.get();
    backend_->setTarget(target);
    if (camera.clearFlags == ClearFlags::SolidColor) backend_->clear(view.viewport, camera.backgroundColor);
    buildList(camera, view);
    // Debug lines go to the screen picture of the main camera in the regular frame, and stay out
    // of targets, captures and immediate renders. The flag governs just these lines; the recorder
    // gets the list either way.
    if (record && debugOverlayVisible && !target && mainCamera() == &camera) appendDebugLines(view);
    backend_->draw(list_, view.viewport);
    recorder_.addCamera(Time::frameCount(), camera, target != nullptr, view.targetWidth, view.targetHeight,
                        list_);
    // Back to the screen, so that later drawing does not land in this camera's target.
    if (target) backend_->setTarget(nullptr);
}

void RenderSystem::renderFrame() {
    if (drawingAllowed()) {
        backend_->beginFrame(Device::screenWidth(), Device::screenHeight());
        // Drawing runs renderer code that may add or destroy cameras, so the loop below goes over
        // its own list of Refs.
        frameCameras_.clear();
        for (auto& r : cameras_)
            if (Camera* c = r.get(); c && c->isActiveAndEnabled() && !c->object().destroyPending())
                frameCameras_.emplace_back(c);
        // Lower depth draws first, so a higher one ends up on top; equal depths go by instance id.
        std::sort(frameCameras_.begin(), frameCameras_.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
            return a->depth != b->depth ? a->depth < b->depth : a->instanceId() < b->instanceId();
        });
        for (auto& ref : frameCameras_) {
            Camera* c = ref.get();  // a camera destroyed by an earlier one's drawing is skipped
            if (c) drawCamera(*c, true);
        }
    }
    // A capture drawn in an earlier frame and never finished lost its caller (a routine that died).
    captures_.erase(
        std::remove_if(captures_.begin(), captures_.end(), [](const Capture& c) { return c.tried; }),
        captures_.end());
    // Outside the drawingAllowed test, because captures fill their own targets even while the
    // window is minimised. Those drawn now can be collected until the next renderFrame sweeps
    // them.
    for (Capture& capture : captures_) drawCapture(capture);
    pruneDebugLines();
}

// A capture is queued here, drawn by renderFrame and collected by finishCapture. The queue shares
// ownership of the target but not of the camera, which may die in between.
void RenderSystem::queueCapture(Camera& camera, const std::shared_ptr<RenderTexture>& target) {
    if (!target) return;
    captures_.push_back({Ref<Camera>(&camera), target});
}

bool RenderSystem::finishCapture(const RenderTexture* target) {
    auto it = std::find_if(captures_.begin(), captures_.end(),
                           [&](const Capture& c) { return c.target.get() == target; });
    if (it == captures_.end()) return false;
    // Draws now if renderFrame has not come round to it yet, and does nothing if it has. The
    // result is false when the camera was gone or the target released at that time.
    drawCapture(*it);
    const bool drawn = it->drawn;
    captures_.erase(it);
    return drawn;
}

void RenderSystem::drawCapture(Capture& capture) {
    if (capture.tried) return;
    // Set before the checks, so a capture gets a single attempt even if that attempt draws
    // nothing.
    capture.tried = true;
    Camera* camera = capture.camera.get();
    if (!camera || camera->destroyed() || capture.target->released()) return;
    capture.drawn = true;
    // drawCamera draws into whatever targetTexture holds, so the capture's target takes its place
    // for the one call and the camera's own is put back afterwards. The enabled state is not
    // asked.
    std::shared_ptr<RenderTexture> own = std::move(camera->targetTexture);
    camera->targetTexture = capture.target;
    drawCamera(*camera, false);
    camera->targetTexture = std::move(own);
}

void RenderSystem::renderCameraNow(Camera& camera) {
    if (camera.destroyed()) {
        log::error("Camera::render: the camera is destroyed; nothing rendered");
        return;
    }
    // A camera with a target can render while the window is minimised; one without needs a screen
    // to draw on.
    if (!camera.targetTexture && !drawingAllowed()) return;
    drawCamera(camera, false);
}

void RenderSystem::pruneDebugLines() {
    double now = Time::now();
    // Runs at the end of renderFrame, so a line whose time has already passed still gets one
    // frame. The 1e-9 below absorbs rounding in the sum of times.
    for (auto& l : debugLines_) l.drawn = true;
    debugLines_.erase(
        std::remove_if(debugLines_.begin(), debugLines_.end(),
                       [&](const debug::Line& l) { return l.drawn && now >= l.expires - 1e-9; }),
        debugLines_.end());
}

// Queued for one frame and drawn in the order of the calls. The queue shares ownership of the
// texture until then.
void RenderSystem::addOverlay(const Rect& r, const std::shared_ptr<Texture2D>& texture, const Color& color) {
    overlay_.push_back({r.x, r.y, r.width, r.height, texture, color});
}

void RenderSystem::drawOverlay() {
    // The list is built even when drawing is not allowed, because the recorder still receives it.
    overlayList_.clear();
    for (auto& q : overlay_) {
        DrawItem& it = overlayList_.begin(DrawKind::Overlay, q.texture.get(), BlendMode::Blend);
        (void)it;
        Color32 c(q.color);
        DrawVertex v;
        v.r = c.r, v.g = c.g, v.b = c.b, v.a = c.a;
        // Top-left, bottom-left, bottom-right, top-right (GUI rectangles run y down).
        const float xs[4] = {q.x, q.x, q.x + q.w, q.x + q.w}, ys[4] = {q.y, q.y + q.h, q.y + q.h, q.y};
        const float us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0};
        for (int k = 0; k < 4; ++k) {
            v.x = xs[k], v.y = ys[k], v.u = us[k], v.v = vs[k];
            overlayList_.addVertex(v);
        }
        overlayList_.addTriangle(0, 1, 2);
        overlayList_.addTriangle(0, 2, 3);
        overlayList_.end();
    }
    if (drawingAllowed() && !overlayList_.items().empty()) {
        backend_->setTarget(nullptr);
        backend_->draw(overlayList_, {0, 0, Device::screenWidth(), Device::screenHeight()});
    }
    recorder_.addOverlay(Time::frameCount(), overlayList_);
    // Emptied after drawing and recording, since the list's items hold bare pointers to textures
    // that this queue keeps alive.
    overlay_.clear();
    // From here until present the screen holds the finished frame, and readPixelsInto accepts
    // reads from it.
    backBufferReady_ = true;
}

void RenderSystem::present() {
    // Withdrawn even if nothing is presented; after a present SDL no longer guarantees what the
    // back buffer holds.
    backBufferReady_ = false;
    if (drawingAllowed()) backend_->present();
}

// ---------------------------------------------------------------------------------------------
// Targets and pixels

std::shared_ptr<RenderTexture> RenderSystem::acquireTemporary(int width, int height) {
    // Reuses a target only on an exact size match, the longest pooled first. Nothing here wipes
    // the old picture, so the user has to clear or cover it.
    for (auto it = pool_.begin(); it != pool_.end(); ++it)
        if ((*it)->width() == width && (*it)->height() == height) {
            // Copied before the erase, which destroys the pool's own pointer.
            auto t = *it;
            pool_.erase(it);
            t->released_ = false;
            return t;
        }
    auto t = RenderTexture::create(width, height);
    if (t) t->name = "temporary " + std::to_string(width) + "x" + std::to_string(height);
    return t;
}

void RenderSystem::release(const std::shared_ptr<RenderTexture>& target) {
    if (!target) {
        log::warning("RenderTarget::release: the target is empty");
        return;
    }
    // Without this test a second release would pool the target twice and hand it to two users at
    // once.
    if (target->released_) {
        log::warning("RenderTarget::release: '" + target->name + "' was already released");
        return;
    }
    target->released_ = true;
    pool_.push_back(target);
    constexpr size_t kPoolSize = 8;
    // A ninth target pushes out the oldest, which is destroyed unless someone else still holds it.
    if (pool_.size() > kPoolSize) pool_.erase(pool_.begin());
}

bool RenderSystem::readPixelsInto(Texture2D& dest, const RenderTexture* source, const Rect& rect, int destX,
                                  int destY) {
    if (source && source->released()) {
        log::error("readPixels: '" + source->name + "' was released; texture unchanged");
        return false;
    }
    if (!source && !backBufferReady_) {
        log::error("readPixels: the screen can only be read in an end-of-frame routine; texture unchanged");
        return false;
    }
    int sw = source ? source->width() : Device::screenWidth();
    int sh = source ? source->height() : Device::screenHeight();
    // One test for four values: an infinity or NaN in any of them makes the sum infinite or NaN.
    if (!std::isfinite(rect.x + rect.y + rect.width + rect.height)) {
        log::error("readPixels: the rectangle is not finite; texture unchanged");
        return false;
    }
    // Taking min and max puts the edges in order whichever of the two is larger, before rounding
    // to whole pixels.
    int x0 = static_cast<int>(std::lround(std::min(rect.xMin(), rect.xMax())));
    int x1 = static_cast<int>(std::lround(std::max(rect.xMin(), rect.xMax())));
    int y0 = static_cast<int>(std::lround(std::min(rect.yMin(), rect.yMax())));
    int y1 = static_cast<int>(std::lround(std::max(rect.yMin(), rect.yMax())));
    int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0), cx1 = std::min(x1, sw), cy1 = std::min(y1, sh);
    // Where the clipped source lands, clipped again to the destination.
    int dx = destX + (cx0 - x0), dy = destY + (cy0 - y0);
    // Source 100 wide, x from 10 to 50, destX -4, destination 32 wide: dx is -4, so cx0 moves to
    // 14 and dx to 0, and cx1 becomes min(50, 14 + 32) = 46, leaving 32 columns.
    if (dx < 0) cx0 -= dx, dx = 0;
    if (dy < 0) cy0 -= dy, dy = 0;
    cx1 = std::min(cx1, cx0 + (dest.width() - dx));
    cy1 = std::min(cy1, cy0 + (dest.height() - dy));
    if (cx0 != x0 || cy0 != y0 || cx1 != x1 || cy1 != y1)
        log::warning("readPixels: rectangle outside the source or the texture; clipped");
    // Nothing is left after clipping, so the backend is not asked and the texture stays unchanged.
    if (cx1 <= cx0 || cy1 <= cy0) return false;
    int w = cx1 - cx0, h = cy1 - cy0;
    if (!backend_->readPixels(source, cx0, cy0, w, h, readScratch_)) return false;
    // The bulk copy replaces the whole texture, so the block must start at its corner, match its
    // size and hold exactly w * h pixels.
    if (dx == 0 && dy == 0 && w == dest.width() && h == dest.height() &&
        readScratch_.size() == static_cast<size_t>(w) * static_cast<size_t>(h)) {
        dest.setPixels32(readScratch_);  // the whole texture: one bulk copy
        return true;
    }
    // A partial block is written pixel by pixel; the scratch rows are w wide, not as wide as the
    // texture.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dest.setPixel32(dx + x, dy + y, readScratch_[static_cast<size_t>(y) * w + x]);
    return true;
}

std::shared_ptr<Texture2D> RenderSystem::captureScreen() {
    int w = Device::screenWidth(), h = Device::screenHeight();
    auto t = Texture2D::create(w, h, TextureFormat::RGBA32);
    if (!t) return nullptr;
    // Shares readScratch_ with readPixelsInto, so the pixels are copied into the new texture
    // before anything else can read.
    if (!backend_->readPixels(nullptr, 0, 0, w, h, readScratch_)) return nullptr;
    t->setPixels32(readScratch_);
    t->name = "screen";
    return t;
}

// ---------------------------------------------------------------------------------------------
// RenderTexture, RenderTarget, debug, gui

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) {
        log::error("render target: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused");
        return nullptr;
    }
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height));
}

namespace {
// Counts targets from constructor to destructor, pooled ones included. Relaxed order is enough, as
// no other data is read on the strength of this number.
std::atomic<int64_t> gLiveTargets{0};
}  // namespace

RenderTexture::RenderTexture(int w, int h) : width_(w), height_(h) {
    gLiveTargets.fetch_add(1, std::memory_order_relaxed);
}
RenderTexture::~RenderTexture() {
    // Runs when the last owner lets go, be it the pool, a camera or a queued capture.
    SdlBackend::releaseTexture(gpu_);
    gLiveTargets.fetch_sub(1, std::memory_order_relaxed);
}
int64_t RenderTexture::liveCount() { return gLiveTargets.load(std::memory_order_relaxed); }

namespace RenderTarget {
std::shared_ptr<RenderTexture> acquireTemporary(int width, int height) {
    return RenderSystem::current().acquireTemporary(width, height);
}
void release(const std::shared_ptr<RenderTexture>& target) { RenderSystem::current().release(target); }
int pooledCount() { return RenderSystem::current().pooledCount(); }
}  // namespace RenderTarget

}  // namespace engine
