// SdlRenderDevice: the render device on an SDL_Renderer. Sprites come from SVG files
// rasterised at the size they are drawn (cached per size step, so a sprite that keeps its size
// is rasterised once) or from PNG files; rotated or tinted quads and trail strips go through
// SDL_RenderGeometry, axis-aligned ones through plain copies. Text is laid out and rendered
// with SDL_ttf into one texture per block, cached by its request, so unchanged text is not
// rendered again; glyphs the text's font lacks (Chinese, Japanese) come from the manifest's
// fallback font.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/pixel_spans.h"
#include "engine/render/font_manifest.h"
#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlRenderDevice : public IRenderDevice {
 public:
  // With `directTarget` (the surface a software renderer draws into), images are copied onto it
  // by our own span copies (engine/platform/pixel_spans.h), which skip their transparent parts
  // and copy opaque runs without blending; the renderer still draws the rest.
  SdlRenderDevice(SDL_Renderer* renderer, FontManifest fonts, SDL_Surface* directTarget = nullptr);
  // Direct mode on a target that may change between frames (a window's surface): asked for
  // at the start of every frame. Call before the first frame.
  void SetTargetSource(std::function<SDL_Surface*()> source);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  int Width() const override;
  int Height() const override;
  void BeginFrame(Color clear) override;
  void EndFrame() override;
  Vec2 SpriteSize(const Sprite& sprite) override;
  void DrawSprite(const Sprite& sprite, const Quad* quads, size_t count) override;
  void DrawStrip(const StripVertex* vertices, size_t count) override;
  Vec2 MeasureText(const TextRequest& request) override;
  void DrawText(const TextRequest& request, const Quad& quad) override;
  void SetClip(const Rect* rect) override;
  const DeviceStats& Stats() const override { return stats_; }
  // With a target surface only: a copy of the target, put back with one opaque copy.
  bool SaveBackdrop() override;
  bool RestoreBackdrop() override;
  bool BeginKeptFrame() override;
  void PrepareRegion(const Rect& region, Color clear, bool fromBackdrop) override;

  // Cached textures (sprites at their sizes, text blocks), for tests and the benchmark.
  size_t SpriteTextureCount() const { return textures_.size(); }
  size_t TextTextureCount() const { return texts_.size(); }

  // Renders a text block to a new surface (white glyphs on transparent); nullptr when no font
  // can be opened. Exposed for tests of the layout.
  SDL_Surface* RenderTextSurface(const TextRequest& request);
  // Characters of the text that neither its font nor the fallback font can draw.
  std::u32string MissingGlyphs(const TextRequest& request);
  // The sprite rasterised at w x h: its pixel at (u, v) in 0..1 as 0xAARRGGBB; false when the
  // sprite cannot be drawn.
  bool SamplePixel(const Sprite& sprite, int w, int h, float u, float v, uint32_t& argb);

 private:
  static constexpr int kCopyWays = 8;  // colour tint, alpha tint, stretched
  struct Tex {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;  // the pixels (run-length encoded when `rle`)
    pixels::SpanTable spans;         // direct mode: the runs of `surface` that are drawn
    // The pixels premultiplied with a clear border of one pixel, made when the image is first
    // turned and kept for its other angles.
    std::shared_ptr<std::vector<uint32_t>> premultiplied;
    // Its turned copies at one drawn size, by angle step and mirroring, while no texture has
    // been dropped since: found without a lookup in the cache.
    struct Turns {
      uint16_t lx = 0, ly = 0;
      uint64_t generation = 0;
      std::vector<void*> byStep;  // [step * 2 + mirrored]
    };
    std::shared_ptr<Turns> turns;
    SDL_Surface* tinted = nullptr;  // a plain twin of an encoded surface, for tinted copies
    // Views of the same pixels, one for each way of copying (tinted in colour, in alpha,
    // stretched): SDL forgets a surface's prepared copy routine whenever its way of copying
    // changes, which costs a walk over every surface ever copied onto the target.
    SDL_Surface* views[kCopyWays] = {};
    int w = 0, h = 0;
    int64_t lastUsed = 0;
    bool rle = false;
  };
  // A sprite texture: the file's image at a size, possibly turned and mirrored.
  struct TexKey {
    uint32_t file = 0;
    uint16_t w = 0, h = 0;    // upright raster size; 0 x 0 for a PNG's own pixels
    uint16_t lx = 0, ly = 0;  // turned copies: the drawn edge lengths
    int16_t angle = -1;       // turned copies: the angle step; -1 for upright images
    bool mirror = false;
    bool operator==(const TexKey&) const = default;
  };
  struct TexKeyHash {
    static uint64_t Mix(uint64_t x) {
      x ^= x >> 33;
      x *= 0xff51afd7ed558ccdull;
      x ^= x >> 33;
      x *= 0xc4ceb9fe1a85ec53ull;
      return x ^ (x >> 33);
    }
    size_t operator()(const TexKey& k) const {
      uint64_t a = (uint64_t{k.file} << 32) | (uint64_t{k.w} << 16) | k.h;
      uint64_t b = (uint64_t{k.lx} << 32) | (uint64_t{k.ly} << 16) |
                   static_cast<uint16_t>(k.angle) | (uint64_t{k.mirror} << 63);
      return static_cast<size_t>(Mix(a ^ Mix(b)));
    }
  };
  struct SpriteFile {
    std::string path;
    bool svg = false;
    bool missing = false;
    Vec2 natural{0, 0};
    std::string data;          // the SVG text, kept to rasterise new sizes
    uint32_t id = 0;           // for texture keys
    int lastW = 0, lastH = 0;  // the size asked for last, to tell a steady size from a changing one
    uint64_t textHash = 0;     // names its kept rasters; 0 until needed
    // The upright image found last (most sprites are drawn at one size frame after frame),
    // while no texture has been dropped since.
    struct TexCache {
      uint16_t w = 0, h = 0;
      void* tex = nullptr;
      uint64_t generation = 0;
    } last;
  };
  SpriteFile& FileOf(const Sprite& sprite);
  SpriteFile& FileById(const Sprite& sprite);  // FileOf without the hash index
  // The upright image at (about) w x h pixels: exactly that size when `exact`, else the next
  // size step up. Fills `key` with the cache key.
  Tex* Upright(SpriteFile& f, int w, int h, bool exact, TexKey* key);
  // Whether the image is cached at exactly w x h.
  bool HasExactUpright(const SpriteFile& f, int w, int h) const;
  // Whether a raster of exactly w x h is kept on disk (made by the build or an earlier run).
  bool KeptExactUpright(SpriteFile& f, int w, int h);
  // The image turned, mirrored and scaled as a quad shows it, ready to copy 1:1.
  Tex* Transformed(Tex& src, const TexKey& srcKey, float lenX, float lenY, int angleStep,
                   bool mirror);
  static TexKey TurnedKey(const TexKey& srcKey, float lenX, float lenY, int angleStep, bool mirror);
  Tex* TextTexture(const TextRequest& request);
  TTF_Font* Font(const std::string& file, int px, int outline);
  // Draws quads of one image; `sprite` may be null (text) or empty (solid colour).
  void DrawQuads(SpriteFile* sprite, Tex* fixed, const Quad* quads, size_t count);
  void Geometry(SDL_Texture* texture, const Quad* quads, size_t count);
  // An image from a surface; in direct mode it gets its table of spans (or, for a surface
  // that must be locked, run-length encoding when `encode`).
  Tex MakeTex(SDL_Surface* surface, bool encode);
  void Release(Tex& t);
  // Copies an image region 1:1 (or stretched) with a tint.
  void Copy(Tex& t, const SDL_Rect* src, const SDL_Rect& dst, const SDL_Color& tint);
  SDL_Texture* TextureOf(Tex& t);
  // The surface to copy `t` from in one way of copying (a view of its pixels, made once).
  SDL_Surface* SurfaceFor(Tex& t, int way);
  // Direct mode: whether copies onto the target can go through our own span copies.
  bool SpanTarget() const;
  // Direct mode: blends a colour over a convex polygon of the target (device pixels).
  void FillConvex(const Vec2* points, int count, const Color& color);
  bool Drawable(const Tex* t) const {
    return t && (direct_ ? t->surface != nullptr : t->texture != nullptr);
  }
  void RendererDrew() { rendererDirty_ = true; }
  // Direct mode: lets the renderer finish what it drew before pixels are written past it.
  void FinishRenderer();

  SDL_Renderer* renderer_;
  FontManifest fonts_;
  std::unordered_map<std::string, SpriteFile> files_;
  // The same files by a hash of the sprite's id, found without building the id's text (every
  // draw and size asks); the key it points at tells a collision.
  std::unordered_map<uint64_t, std::pair<const std::string*, SpriteFile*>> fileByHash_;
  std::unordered_map<TexKey, Tex, TexKeyHash> textures_;
  std::unordered_map<std::string, Tex> texts_;
  std::unordered_map<std::string, TTF_Font*> fontCache_;
  // Font files mapped into memory, one per file for all its sizes ({address, length}).
  std::unordered_map<std::string, std::pair<void*, size_t>> fontFiles_;
  std::unordered_map<std::string, bool> missingFontLogged_;
  int64_t frame_ = 0;
  uint64_t texGeneration_ = 1;  // counts sweeps that dropped textures
  DeviceStats stats_;
  bool ttfOk_ = false;
  bool software_ = false;          // the software renderer: turned sprites come from a cache
  SDL_Surface* target_ = nullptr;  // direct mode: where copies go
  bool direct_ = false;
  bool rendererDirty_ = false;  // the renderer drew since the last direct copy
  Rect clip_{0, 0, 0, 0};       // direct mode: the clip rectangle, when clipped_
  bool clipped_ = false;
  SDL_Surface* backdrop_ = nullptr;
  SDL_Surface* lastTarget_ = nullptr;           // direct mode: the target the last frame went to
  std::function<SDL_Surface*()> targetSource_;  // direct mode: the saved start of a frame
};

}  // namespace engine
