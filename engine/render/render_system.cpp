#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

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
    float w = static_cast<float>(device_.Width()), h = static_cast<float>(device_.Height());
    Vec3 c = cam->node()->Position();
    float ppu = h / (2.f * std::max(cam->orthographicSize, 1e-6f));
    // world -> device: x' = (x - cx) * ppu + w/2, y' = h/2 - (y - cy) * ppu
    Affine toDevice{ppu, 0, 0, -ppu, w * 0.5f - c.x * ppu, h * 0.5f + c.y * ppu};
    DrawBatcher batch(device_);
    WorldDrawContext ctx{batch, toDevice, ppu, {0, 0, w, h}};
    for (auto& it : items) it.r->Draw(ctx);
    batch.Flush();
    stats_.renderers = static_cast<int>(items.size());
  }
  for (auto& pass : passes_) pass(scene, device_);
  device_.SetClip(nullptr);
  device_.EndFrame();
  stats_.device = device_.Stats();
}

}  // namespace engine
