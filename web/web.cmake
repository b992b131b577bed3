# The web build (emscripten, see scripts/web): the same targets as the desktop build, with the
# libraries taken from the prefix that scripts/web-deps built, each linked by its path (a bare
# -lSDL2_mixer would make emcc fetch its own ports).
#
# doges_web_dependencies(): imported targets under the desktop build's names.
# doges_web_executable(target): link options, the preloaded data and the page around it.

set(DOGES_WEB_PREFIX "" CACHE PATH "Prefix of the web build's libraries (scripts/web-deps)")
set(DOGES_WEB_OUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder that receives the web build")

macro(doges_web_dependencies)
  if(NOT DOGES_WEB_PREFIX OR NOT EXISTS "${DOGES_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "DOGES_WEB_PREFIX must name the libraries built by scripts/web-deps")
  endif()
  set(_p "${DOGES_WEB_PREFIX}")
  # Warnings are not errors here (the preset): clang warns where g++ does not, and the desktop
  # build with g++ and -Werror is the gate for the code. Gaps of this toolchain's libc++ (13),
  # filled from web/shim only in this build.
  add_compile_options(-mtail-call -fexceptions -Wno-deprecated-experimental-coroutine -Wno-mismatched-tags "SHELL:-include ${CMAKE_SOURCE_DIR}/web/shim/libcxx_gaps.h")
  include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/shim" "${_p}/include")
  add_compile_definitions(FMT_HEADER_ONLY=1)

  add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
  set_target_properties(PkgConfig::SDL2 PROPERTIES
    # -I, not -isystem: ahead of the SDL headers in emcc's own system folders.
    INTERFACE_COMPILE_OPTIONS "-I${_p}/include/SDL2"
    INTERFACE_LINK_LIBRARIES
      "${_p}/lib/libSDL2_ttf.a;${_p}/lib/libSDL2_image.a;${_p}/lib/libSDL2_mixer.a;${_p}/lib/libfreetype.a;${_p}/lib/libSDL2.a")
  add_library(PkgConfig::GMP INTERFACE IMPORTED)
  set_target_properties(PkgConfig::GMP PROPERTIES
    INTERFACE_LINK_LIBRARIES "${_p}/lib/libgmpxx.a;${_p}/lib/libgmp.a")
  add_library(SQLite::SQLite3 INTERFACE IMPORTED)
  set_target_properties(SQLite::SQLite3 PROPERTIES INTERFACE_LINK_LIBRARIES "${_p}/lib/libsqlite3.a")
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  add_library(fmt::fmt INTERFACE IMPORTED)
  add_library(Threads::Threads INTERFACE IMPORTED)
endmacro()

function(doges_web_executable target)
  # Functions the toolchain's C library lacks at link time.
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/web/shim/missing_libc.cpp)
  # clang 14 crashes in its coroutine splitting at -O2 on some coroutine files (one today:
  # game/events/profit2x_system.cpp); every file with a coroutine is compiled at -O1.
  foreach(lib engine game app_lib)
    get_target_property(sources ${lib} SOURCES)
    foreach(source ${sources})
      file(STRINGS "${source}" coroutine REGEX "co_await|co_return|co_yield" LIMIT_COUNT 1)
      if(coroutine)
        set_source_files_properties("${source}" PROPERTIES COMPILE_OPTIONS "-O1")
      endif()
    endforeach()
  endforeach()

  set(fonts /usr/share/fonts/truetype/comfortaa /usr/share/fonts/truetype/droid)
  set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  foreach(f ${fonts})
    list(APPEND preload "SHELL:--preload-file ${f}@${f}")
  endforeach()
  target_link_options(${target} PRIVATE
    -mtail-call -fexceptions
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=8388608
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"callMain\",\"addRunDependency\",\"removeRunDependency\",\"UTF8ToString\",\"stringToUTF8\",\"lengthBytesUTF8\"]"
    "SHELL:-sEXPORTED_FUNCTIONS=[\"_main\",\"_doges_web_back\",\"_doges_web_visibility\",\"_doges_web_preference\",\"_malloc\",\"_free\"]"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_doges.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    ${preload})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${DOGES_WEB_OUT}"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/library_doges.js;${CMAKE_SOURCE_DIR}/web/pre.js")

  # The page, the offline worker, the manifest and the icon beside the build; the worker's cache
  # name carries a hash of the build so that a new build replaces the cached one.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR} -DOUT=${DOGES_WEB_OUT}
      -P ${CMAKE_SOURCE_DIR}/web/site.cmake
    VERBATIM)
endfunction()
