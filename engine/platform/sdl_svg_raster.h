// SVG rasterising for the SDL render device: a document drawn at an exact pixel size.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

struct SDL_Surface;

namespace engine {

// The document with its root element sized to w x h and told to stretch, so that the
// rasteriser fills exactly that size whatever the art's own shape.
std::string SizedSvg(const std::string& svg, Vec2 natural, int w, int h);
// The document rasterised at w x h (a new surface), or nullptr when it cannot be read. With a
// raster cache folder set, a document already rasterised at that size (by this run or an
// earlier one) is read back from there instead.
SDL_Surface* RasteriseSvg(const std::string& svg, Vec2 natural, int w, int h);
// The folder of rasters kept between runs, one file per document text and size ("" for none).
void SetSvgRasterCache(const std::string& folder);
// A folder of rasters made when the game was built, named as in the cache and only read: a
// raster found in neither is made and kept in the cache folder ("" for none).
void SetSvgPrebuiltRasters(const std::string& folder);
// The cache file of a document at a size (its name holds a hash of the text and the size).
std::string SvgRasterCacheFile(const std::string& svg, int w, int h);
// The file's name alone, the same in the cache and the prebuilt folder.
std::string SvgRasterFileName(const std::string& svg, int w, int h);
// The hash of a document's text that names its rasters.
uint64_t SvgTextHash(const std::string& svg);
// Whether a raster of the document (by its text hash) at w x h is kept in the prebuilt or the
// cache folder, so reading it costs about what a copy scaled from another size would.
bool SvgRasterKept(uint64_t textHash, int w, int h);

}  // namespace engine
