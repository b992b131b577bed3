// The widget gallery (doges --gallery): one scene that shows every kind of thing the engine
// draws (sprites, a puppet, an animator, particles, a trail, world text, every UI widget) and
// text in the four languages, so a person can check the engine at a glance.
#pragma once

namespace engine {
class Scene;
}

namespace app {

// Registers the gallery as scene 0, in place of the game's scenes.
void RegisterGalleryScene();
// Builds the gallery into a scene.
void BuildGallery(engine::Scene& scene);

// The sample line of each language, in the order EN, ZH_TW, ZH_CH, JP, and the names of the
// text nodes that show them.
extern const char* const kGallerySamples[4];
extern const char* const kGallerySampleNodes[4];
// The colour of the node "Swatch" (a plain coloured image at a fixed place).
constexpr unsigned kGallerySwatchRgb = 0xE8412C;

}  // namespace app
