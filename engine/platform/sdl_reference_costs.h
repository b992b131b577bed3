// Reference costs on a platform's renderer, measured in the run that compares against them:
// what one full-window texture copy costs, the floor under any frame that covers the window.
#pragma once

namespace engine {

class SdlPlatform;

// Median main-thread CPU milliseconds of one copy of a window-sized texture onto the
// platform's renderer: opaque (no blending) or blended with half transparency.
double FullWindowCopyMs(SdlPlatform& platform, bool blended, int copies);

}  // namespace engine
