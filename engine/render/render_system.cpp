#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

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
    kept_ = false;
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
  kept_ = false;  // drawn around the recorder: the kept frame is not the recorded one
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
    // In the tree's order, kept by the scene as the tree changes (no walk over the scene).
    list_.clear();
    for (Renderer* r : scene.Ordered<Renderer>())
      if (r->Enabled()) list_.push_back(r);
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
  const bool movedUnseen = rec.OffTargetHash() != lastOffTarget_;
  lastOffTarget_ = rec.OffTargetHash();
  if (!invalidated_ && n == lastHashes_.size() && same == n && n > 0) {
    stats_.renderers = last.renderers;
    stats_.device = last.device;
    stats_.unchanged = true;
    if (app_) {
      app_->SkipPresent();
      if (movedUnseen) app_->MarkMoving();
    }
    return;
  }
  const bool canKeep = kept_ && !invalidated_ && n > 0 && !lastContent_.empty();
  invalidated_ = false;
  // A frame that changed most of the window, or moved a clip, is usually followed by more of
  // the same (the busy late game): after such a frame the changed regions are not worked out
  // again for a few frames, more the longer it lasts (a whole frame draws the same pixels).
  const bool tryRegions = canKeep && regionSkip_ == 0;
  if (regionSkip_ > 0) --regionSkip_;
  regionsNotWorth_ = false;
  if (tryRegions && DrawChangedRegions(same)) {
    stats_.partial = true;
    regionBackoff_ = 0;
  } else {
    if (regionsNotWorth_) {
      regionBackoff_ = std::min(kMaxRegionBackoff, std::max(1, regionBackoff_ * 2));
      regionSkip_ = regionBackoff_;
    }
    DrawWhole(same);
  }
  kept_ = true;
  lastStart_ = rec.StartHash();
  stats_.device = device_.Stats();
  lastHashes_.resize(n);
  lastContent_.resize(n);
  lastPart_.resize(n);
  lastClip_.resize(n);
  lastParts_.clear();
  for (size_t i = 0; i < n; ++i) {
    lastHashes_[i] = rec.HashThrough(i);
    lastContent_[i] = rec.ContentHash(i);
    lastPart_[i] = {static_cast<uint32_t>(lastParts_.size()),
                    static_cast<uint32_t>(rec.PartCount(i))};
    for (size_t k = 0; k < rec.PartCount(i); ++k) lastParts_.push_back(rec.Part(i, k));
    lastClip_[i] = rec.IsClip(i);
  }
}

void RenderSystem::DrawWhole(size_t same) {
  FrameRecorder& rec = *recorder_;
  const size_t n = rec.Count();
  size_t from = 0;
  const bool restore = backdropCalls_ > 0 && backdropCalls_ <= n &&
                       rec.HashThrough(backdropCalls_ - 1) == backdropHash_;
  // The backdrop covers the whole window: no need to clear it first.
  if (restore && device_.BeginKeptFrame() && device_.RestoreBackdrop()) {
    from = backdropCalls_;
    stats_.reusedCalls = static_cast<int>(from);
  } else {
    device_.BeginFrame(rec.Clear());
    if (restore && device_.RestoreBackdrop()) {
      from = backdropCalls_;
      stats_.reusedCalls = static_cast<int>(from);
    }
  }
  // Keep what stayed the same as a new backdrop when it reaches past the saved one; only where
  // no clip is in force, since a backdrop covers the whole target.
  size_t save = same;
  while (save > from && !rec.UnclippedBefore(save)) --save;
  // A saved backdrop is only made longer once the longer start has held for a while: a call
  // that keeps still for a frame now and then (a pulsing glow) would otherwise take the
  // backdrop with it when it moves again, and the next frame would be drawn whole.
  if (from > 0 && save > from) {
    if (longerCalls_ > from) {
      ++longerFrames_;
      longerCalls_ = std::min(longerCalls_, save);
    } else {
      longerFrames_ = 1;
      longerCalls_ = save;
    }
    if (longerFrames_ < kBackdropSettleFrames) {
      save = from;
    } else {
      save = longerCalls_;
      longerFrames_ = 0;
      longerCalls_ = 0;
    }
  } else {
    longerFrames_ = 0;
    longerCalls_ = 0;
  }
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
}

bool RenderSystem::DrawChangedRegions(size_t same) {
  FrameRecorder& rec = *recorder_;
  const size_t n = rec.Count();
  // The frame must start as the last one did (size, clear colour).
  if (rec.StartHash() != lastStart_) return false;
  const float W = static_cast<float>(device_.Width()), H = static_cast<float>(device_.Height());
  constexpr int kTile = 16;
  const int cols = (static_cast<int>(W) + kTile - 1) / kTile;
  const int rows = (static_cast<int>(H) + kTile - 1) / kTile;
  if (cols <= 0 || rows <= 0) return false;
  std::vector<uint8_t> dirty(static_cast<size_t>(cols) * rows, 0);
  auto mark = [&](const Rect& b) {
    int x0 = std::max(0, static_cast<int>(std::floor(b.x / kTile)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y / kTile)));
    int x1 = std::min(cols - 1, static_cast<int>(std::floor((b.x + b.w) / kTile)));
    int y1 = std::min(rows - 1, static_cast<int>(std::floor((b.y + b.h) / kTile)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) dirty[static_cast<size_t>(y) * cols + x] = 1;
  };
  auto markLast = [&](size_t j) {
    for (uint32_t k = 0; k < lastPart_[j].second; ++k) mark(lastParts_[lastPart_[j].first + k]);
  };
  // Calls of the last frame by what they drew, in order.
  std::unordered_map<uint64_t, std::vector<uint32_t>> byContent;
  byContent.reserve(lastContent_.size());
  for (size_t j = lastContent_.size(); j-- > 0;)
    byContent[lastContent_[j]].push_back(static_cast<uint32_t>(j));
  std::vector<bool> matched(lastContent_.size(), false);
  int64_t lastMatch = -1;
  for (size_t i = 0; i < n; ++i) {
    auto it = byContent.find(rec.ContentHash(i));
    bool inOrder = false;
    if (it != byContent.end() && !it->second.empty()) {
      uint32_t j = it->second.back();
      it->second.pop_back();
      matched[j] = true;
      inOrder = static_cast<int64_t>(j) > lastMatch;
      if (inOrder) lastMatch = j;
      if (!inOrder) markLast(j);
    }
    if (!inOrder) {
      if (rec.IsClip(i)) {  // a clip that came, went or moved: everything under it
        regionsNotWorth_ = true;
        return false;
      }
      for (size_t k = 0; k < rec.PartCount(i); ++k) mark(rec.Part(i, k));
    }
  }
  for (size_t j = 0; j < lastContent_.size(); ++j)
    if (!matched[j]) {
      if (lastClip_[j]) {
        regionsNotWorth_ = true;
        return false;
      }
      markLast(j);
    }
  size_t count = 0;
  for (uint8_t d : dirty) count += d;
  // Half the window or more changed: one whole frame costs no more than its regions (the
  // late game, doges all round the track, changes about three quarters of it).
  if (count * 2 > dirty.size()) {
    regionsNotWorth_ = true;
    return false;
  }
  // Whether this frame starts with the saved backdrop.
  const bool backdrop = backdropCalls_ > 0 && backdropCalls_ <= n &&
                        rec.HashThrough(backdropCalls_ - 1) == backdropHash_;
  // Unchanged calls at the start and no backdrop of them yet: a whole frame keeps one.
  if (!backdrop && same > 0) return false;
  if (!device_.BeginKeptFrame()) return false;
  const size_t from = backdrop ? backdropCalls_ : 0;
  // Bands of kBand tile rows; in each, the dirty columns as runs, runs closer than kGap
  // columns joined: a few large regions cost less than many small ones.
  struct Run {
    int x0, x1, y0, y1;
  };
  constexpr int kBand = 4, kGap = 4;
  std::vector<Run> done;
  for (int y0 = 0; y0 < rows; y0 += kBand) {
    int y1 = std::min(rows - 1, y0 + kBand - 1);
    int start = -1, end = -1;
    for (int x = 0; x < cols; ++x) {
      bool any = false;
      for (int y = y0; y <= y1 && !any; ++y) any = dirty[static_cast<size_t>(y) * cols + x] != 0;
      if (!any) continue;
      if (start >= 0 && x - end > kGap) {
        done.push_back({start, end, y0, y1});
        start = -1;
      }
      if (start < 0) start = x;
      end = x;
    }
    if (start >= 0) done.push_back({start, end, y0, y1});
  }
  for (const Run& r : done) {
    Rect region{static_cast<float>(r.x0 * kTile), static_cast<float>(r.y0 * kTile),
                static_cast<float>((r.x1 - r.x0 + 1) * kTile),
                static_cast<float>((r.y1 - r.y0 + 1) * kTile)};
    device_.PrepareRegion(region, rec.Clear(), backdrop);
    rec.Replay(device_, from, n, &region);
  }
  if (backdrop) stats_.reusedCalls = static_cast<int>(from);
  device_.SetClip(nullptr);
  device_.EndFrame();
  return true;
}

}  // namespace engine
