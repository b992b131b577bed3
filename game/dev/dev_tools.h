// The development layer's entry point: installs its hooks (game/base/dev_hooks.h) so that every
// game scene gets the debug overlay, the built-in player when asked for (--autoplay) and the
// showcase of a development run.
#pragma once

namespace game {

void InstallDevTools();

}  // namespace game
