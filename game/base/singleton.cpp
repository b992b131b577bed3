/*
 * Makes a readable type name without its namespaces, which SingletonMono uses to name the nodes it
 * creates.
 */
#include "game/base/singleton.h"

#include <cxxabi.h>

#include <cstdlib>

namespace game {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangled buffer comes from malloc and is already copied into name; free accepts the null
  // of a failed call.
  std::free(demangled);
  auto pos = name.rfind("::");
  return pos == std::string::npos ? name : name.substr(pos + 2);
}

}  // namespace game
