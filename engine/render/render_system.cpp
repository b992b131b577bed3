#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace engine {
namespace {
RenderSystem* g_current = nullptr;
}

RenderSystem::RenderSystem(IRenderDevice& device)
    : device_(device), recorder_(std::make_unique<FrameRecorder>(device)) {}

RenderSystem::~RenderSystem() {
  Uninstall();
  if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }

void RenderSystem::Install(App& app) {
  Uninstall();
  app_ = &app;
  g_current = this;
  hook_ = app.AddHook(FramePhase::Render, [this] {
    if (app_ && app_->ShouldDraw()) DrawFrame();
  });
  listener_ = app.AddEventListener([this](const PlatformEvent& e) {
    if (e.type == PlatformEvent::Type::Expose || e.type == PlatformEvent::Type::Resume)
      Invalidate();
  });
}

void RenderSystem::Uninstall() {
  if (app_ && hook_) app_->RemoveHook(hook_);
  if (app_ && listener_) app_->RemoveEventListener(listener_);
  app_ = nullptr;
  hook_ = 0;
  listener_ = 0;
}

void RenderSystem::DrawFrame() {
  if (Scene* scene = SceneManager::Active()) {
    DrawScene(*scene);
  } else {
    device_.BeginFrame(clearColor);
    device_.EndFrame();
    stats_ = {0, device_.Stats()};
  }
}

void RenderSystem::DrawBorder(IRenderDevice& device) {
  const float W = static_cast<float>(device.Width()), H = static_cast<float>(device.Height());
  const Rect area = Screen::PlayAreaOf(device.Width(), device.Height());
  if (area.w >= W) return;
  device.SetClip(nullptr);
  const float right = area.x + area.w;
  Quad sides[2];
  const Rect rects[2] = {{0, 0, area.x, H}, {right, 0, W - right, H}};
  for (int i = 0; i < 2; ++i) {
    const Rect& r = rects[i];
    sides[i].p[0] = {r.x, r.y};
    sides[i].p[1] = {r.x + r.w, r.y};
    sides[i].p[2] = {r.x + r.w, r.y + r.h};
    sides[i].p[3] = {r.x, r.y + r.h};
    sides[i].color = borderColor;
  }
  device.DrawSprite(Sprite(), sides, 2);
}

void RenderSystem::DrawScene(Scene& scene) {
  if (reuseUnchanged) {
    DrawRecorded(scene);
    return;
  }
  Camera* cam = Camera::Main();
  device_.BeginFrame(cam ? cam->backgroundColor : clearColor);
  stats_ = {};
  DrawCalls(scene, device_);
  device_.SetClip(nullptr);
  device_.EndFrame();
  stats_.device = device_.Stats();
}

void RenderSystem::DrawCalls(Scene& scene, IRenderDevice& device) {
  Camera* cam = Camera::Main();
  if (cam) {
    list_.clear();
    scene.Root()->GetComponentsInChildren<Renderer>(list_);
    list_.erase(
        std::remove_if(list_.begin(), list_.end(), [](Renderer* r) { return !r->Enabled(); }),
        list_.end());
    struct Item {
      Renderer* r;
      float z;
      size_t index;
    };
    std::vector<Item> items;
    items.reserve(list_.size());
    for (size_t i = 0; i < list_.size(); ++i)
      items.push_back({list_[i], list_[i]->node()->Position().z, i});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
      if (a.z != b.z) return a.z > b.z;
      return a.index < b.index;
    });
    const Rect area = Screen::PlayAreaOf(device.Width(), device.Height());
    const float w = area.w, h = area.h;
    Vec3 c = cam->node()->Position();
    float ppu = h / (2.f * std::max(cam->orthographicSize, 1e-6f));
    // world -> device: x' = (x - cx) * ppu + w/2 + left, y' = h/2 - (y - cy) * ppu + top
    Affine toDevice{ppu, 0, 0, -ppu, area.x + w * 0.5f - c.x * ppu, area.y + h * 0.5f + c.y * ppu};
    const bool narrower = area.w < static_cast<float>(device.Width());
    if (narrower) device.SetClip(&area);
    DrawBatcher batch(device);
    WorldDrawContext ctx{batch, toDevice, ppu, area};
    for (auto& it : items) it.r->Draw(ctx);
    batch.Flush();
    if (narrower) device.SetClip(nullptr);
    stats_.renderers = static_cast<int>(items.size());
  }
  for (auto& pass : passes_) pass(scene, device);
  DrawBorder(device);
}

void RenderSystem::DrawRecorded(Scene& scene) {
  Camera* cam = Camera::Main();
  FrameRecorder& rec = *recorder_;
  const FrameStats last = stats_;
  stats_ = {};
  rec.BeginFrame(cam ? cam->backgroundColor : clearColor);
  DrawCalls(scene, rec);
  const size_t n = rec.Count();
  stats_.calls = static_cast<int>(n);
  // The first call that differs from the last frame drawn.
  size_t same = 0;
  while (same < n && same < lastHashes_.size() && rec.HashThrough(same) == lastHashes_[same])
    ++same;
  if (!invalidated_ && n == lastHashes_.size() && same == n && n > 0) {
    stats_.renderers = last.renderers;
    stats_.device = last.device;
    stats_.unchanged = true;
    if (app_) app_->SkipPresent();
    return;
  }
  invalidated_ = false;
  device_.BeginFrame(rec.Clear());
  size_t from = 0;
  if (backdropCalls_ > 0 && backdropCalls_ <= n &&
      rec.HashThrough(backdropCalls_ - 1) == backdropHash_ && device_.RestoreBackdrop()) {
    from = backdropCalls_;
    stats_.reusedCalls = static_cast<int>(from);
  }
  // Keep what stayed the same as a new backdrop when it reaches past the saved one; only where
  // no clip is in force, since a backdrop covers the whole target.
  size_t save = same;
  while (save > from && !rec.UnclippedBefore(save)) --save;
  if (save > from) {
    rec.Replay(device_, from, save);
    if (device_.SaveBackdrop()) {
      backdropCalls_ = save;
      backdropHash_ = rec.HashThrough(save - 1);
    }
    from = save;
  }
  rec.Replay(device_, from, n);
  device_.SetClip(nullptr);
  device_.EndFrame();
  stats_.device = device_.Stats();
  lastHashes_.resize(n);
  for (size_t i = 0; i < n; ++i) lastHashes_[i] = rec.HashThrough(i);
}

}  // namespace engine
