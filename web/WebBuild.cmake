# The browser build (tools/web-build runs it through emcmake): the same engine, utils, game and
# scene as the desktop, with the browser's backend (engine/backend/web) in place of the
# desktop's; the site's files are laid out below. The static SDL2 libraries come from
# KEYLOOM_WEB_PREFIX.

set(KEYLOOM_WEB_PREFIX "" CACHE PATH "Where tools/web-build installed the WebAssembly libraries")
if(NOT KEYLOOM_WEB_PREFIX)
  message(FATAL_ERROR "KEYLOOM_WEB_PREFIX is not set: build the page with tools/web-build.")
endif()
set(_web ${KEYLOOM_WEB_PREFIX})

find_file(KEYLOOM_FONT_SOURCE JetBrainsMono-Regular.ttf
  PATHS /usr/share/fonts/truetype/jetbrains-mono NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Exceptions are the models' errors; Emscripten drops them unless asked. They are wasm's own
# exceptions rather than Emscripten's JavaScript ones, which wrap every call that may throw and
# made the wasm an eighth larger; every browser with tail calls has them.
# Coroutines hand control from one to the next with tail calls, which wasm has only as a feature
# (Chrome 112, Firefox 121, Safari 18.2). libc++ 13's experimental coroutines warn of their
# removal in a later LLVM; this toolchain has no other.
add_compile_options(-Wall -Wextra -fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
if(KEYLOOM_WERROR)
  add_compile_options(-Werror)
endif()
# libc++ 13 has coroutines only under std::experimental.
add_compile_definitions(KEYLOOM_EXPERIMENTAL_COROUTINES FMT_HEADER_ONLY)

function(keyloom_web_library name)
  set(_all)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND _all ${_src})
  endforeach()
  list(FILTER _all EXCLUDE REGEX "/engine/backend/")
  add_library(${name} STATIC ${_all})
  keyloom_web_target(${name})
endfunction()

# Every library of the page sees the repository root, the WebAssembly libraries' headers (SDL2's
# before Emscripten's own copy of SDL 1) and the build's settings.
function(keyloom_web_target name)
  target_include_directories(${name} BEFORE PRIVATE ${_web}/include/SDL2)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_include_directories(${name} SYSTEM PRIVATE ${_web}/include)
  target_compile_definitions(${name} PRIVATE
    KEYLOOM_VERSION="${PROJECT_VERSION}"
    KEYLOOM_SOURCE_DIR="/"
    ENGINE_DEFAULT_FONT_FILE="/assets/fonts/JetBrainsMono-Regular.ttf")
endfunction()

# The same libraries as the desktop's, with the browser's backend in place of the desktop's; the
# window backend's renderer, input mapping and mixer are shared rather than copied.
keyloom_web_library(engine engine)
keyloom_web_library(ostrel_utils utils)
keyloom_web_library(keyloom_game game)
keyloom_web_library(keyloom_scene app/scene)
include(${CMAKE_SOURCE_DIR}/cmake/BuiltInScreens.cmake)
target_sources(keyloom_scene PRIVATE ${KEYLOOM_BUILT_IN_SCREENS})
file(GLOB _sdl CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/backend/sdl/*.cpp)
add_library(engine_backend_sdl STATIC ${_sdl})
keyloom_web_target(engine_backend_sdl)
file(GLOB _browser CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/backend/web/*.cpp)
add_library(engine_backend_web STATIC ${_browser})
keyloom_web_target(engine_backend_web)

add_executable(keyloom_web ${CMAKE_SOURCE_DIR}/web/WebMain.cpp)
keyloom_web_target(keyloom_web)
# KEYLOOM_WEB_FREETYPE: tools/web-build passes a FreeType of the TrueType driver alone.
set(KEYLOOM_WEB_FREETYPE "${_web}/lib/libfreetype.a" CACHE FILEPATH "The FreeType library the page links")
target_link_libraries(keyloom_web PRIVATE
  keyloom_scene keyloom_game ostrel_utils engine_backend_web engine_backend_sdl engine
  ${_web}/lib/libSDL2_ttf.a ${KEYLOOM_WEB_FREETYPE} ${_web}/lib/libSDL2_image.a
  ${_web}/lib/libSDL2_mixer.a ${_web}/lib/libSDL2.a)
# --- Link options and the output's layout ---------------------------------------------------
# The page is a small static site: tools/web-build writes index.html, the service worker and the
# manifest beside what the link makes here: keyloom.js, keyloom.wasm (fetched apart, so the
# browser compiles it while it downloads) and keyloom.data (the assets and the font, which the
# JavaScript puts into the in-memory file system before main runs).
# KEYLOOM_WEB_FONT: the font to package, by default the whole one; tools/web-build passes a copy
# cut down to the characters the game draws.
set(KEYLOOM_WEB_FONT "${KEYLOOM_FONT_SOURCE}" CACHE FILEPATH "The font file the page packages")
set_target_properties(keyloom_web PROPERTIES OUTPUT_NAME keyloom SUFFIX .js)
target_link_options(keyloom_web PRIVATE
  -fwasm-exceptions
  -mtail-call
  -sALLOW_MEMORY_GROWTH=1
  # The compact allocator: 9 kB less code, and the game allocates little and seldom.
  -sMALLOC=emmalloc
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -sFETCH=1
  -sMAX_WEBGL_VERSION=2
  -sEXPORTED_RUNTIME_METHODS=ccall
  # SDL's audio asks Emscripten to resume sound on the first touch or key, as browsers require.
  # The names start with '$', which would not survive the build tool's quoting: they are in a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${KEYLOOM_WEB_FONT}@/assets/fonts/JetBrainsMono-Regular.ttf")
set_property(TARGET keyloom_web APPEND PROPERTY LINK_DEPENDS ${KEYLOOM_WEB_FONT})
