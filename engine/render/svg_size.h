// Reads the natural size of an SVG document (its width/height attributes, else its viewBox)
// without rasterising it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// Size of the root <svg> element of `text`; nothing when it has no usable size.
std::optional<Vec2> SvgSizeFromText(std::string_view text);
// The same for a file (reads only its head).
std::optional<Vec2> SvgSizeFromFile(const std::string& path);

}  // namespace engine
