// C library functions that this toolchain declares but does not provide at link time. A page
// cannot start programs: spawning fails, and the callers' fallbacks take over.
#include <errno.h>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
  return ENOSYS;
}
