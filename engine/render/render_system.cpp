#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace engine {
namespace {
RenderSystem* g_current = nullptr;
}

RenderSystem::RenderSystem(IRenderDevice& device) : device_(device) {}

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
}

void RenderSystem::Uninstall() {
  if (app_ && hook_) app_->RemoveHook(hook_);
  app_ = nullptr;
  hook_ = 0;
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

void RenderSystem::DrawBorder() {
  const float W = static_cast<float>(device_.Width()), H = static_cast<float>(device_.Height());
  const Rect area = Screen::PlayAreaOf(device_.Width(), device_.Height());
  if (area.w >= W) return;
  device_.SetClip(nullptr);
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
  device_.DrawSprite(Sprite(), sides, 2);
}

void RenderSystem::DrawScene(Scene& scene) {
  Camera* cam = Camera::Main();
  device_.BeginFrame(cam ? cam->backgroundColor : clearColor);
  stats_ = {};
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
    const Rect area = Screen::PlayAreaOf(device_.Width(), device_.Height());
    const float w = area.w, h = area.h;
    Vec3 c = cam->node()->Position();
    float ppu = h / (2.f * std::max(cam->orthographicSize, 1e-6f));
    // world -> device: x' = (x - cx) * ppu + w/2 + left, y' = h/2 - (y - cy) * ppu + top
    Affine toDevice{ppu, 0, 0, -ppu, area.x + w * 0.5f - c.x * ppu, area.y + h * 0.5f + c.y * ppu};
    const bool narrower = area.w < static_cast<float>(device_.Width());
    if (narrower) device_.SetClip(&area);
    DrawBatcher batch(device_);
    WorldDrawContext ctx{batch, toDevice, ppu, area};
    for (auto& it : items) it.r->Draw(ctx);
    batch.Flush();
    if (narrower) device_.SetClip(nullptr);
    stats_.renderers = static_cast<int>(items.size());
  }
  for (auto& pass : passes_) pass(scene, device_);
  DrawBorder();
  device_.SetClip(nullptr);
  device_.EndFrame();
  stats_.device = device_.Stats();
}

}  // namespace engine
