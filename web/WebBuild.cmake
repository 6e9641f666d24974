# The browser build (tools/web-build runs it through emcmake): the same engine, utils, game and
# scene as the desktop, with the browser's services (engine/Platform/web) and front end
# (engine/backend/web) in place of the desktop's; the site's files are laid out below. The header-only libraries come from
# KEYLOOM_WEB_PREFIX.

set(KEYLOOM_WEB_PREFIX "" CACHE PATH "Where tools/web-build put the header-only libraries")
if(NOT KEYLOOM_WEB_PREFIX)
  message(FATAL_ERROR "KEYLOOM_WEB_PREFIX is not set: build the page with tools/web-build.")
endif()
set(_web ${KEYLOOM_WEB_PREFIX})

# Exceptions are the models' errors; Emscripten drops them unless asked. They are wasm's own
# exceptions rather than Emscripten's JavaScript ones, which wrap every call that may throw and
# made the wasm an eighth larger; every browser with tail calls has them.
# Coroutines hand control from one to the next with tail calls, which wasm has only as a feature
# (Chrome 112, Firefox 121, Safari 18.2). libc++ 13's experimental coroutines warn of their
# removal in a later LLVM; this toolchain has no other.
# Source paths (the log's source locations) are written from the checkout's root, so that the
# same sources give the same wasm wherever they are checked out.
add_compile_options(-Wall -Wextra -fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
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
  list(FILTER _all EXCLUDE REGEX "/engine/(backend|Platform/(desktop|web))/")
  add_library(${name} STATIC ${_all})
  keyloom_web_target(${name})
endfunction()

# The browser's services or its front end: one folder of the engine, as the desktop's are.
function(keyloom_web_engine_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_library(${name} STATIC ${_src})
  keyloom_web_target(${name})
endfunction()

# Every library of the page sees the repository root and the build's settings.
function(keyloom_web_target name)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_include_directories(${name} SYSTEM PRIVATE ${_web}/include)
  target_compile_definitions(${name} PRIVATE
    KEYLOOM_VERSION="${PROJECT_VERSION}"
    KEYLOOM_SOURCE_DIR="/")
endfunction()

# The same libraries as the desktop's, with the browser's services and front end in place of the
# desktop's and the window's: the page draws with the browser's canvas, decodes pictures and
# plays sounds with the browser, and links no SDL.
keyloom_web_library(engine engine)
keyloom_web_library(ostrel_utils utils)
keyloom_web_library(keyloom_game game)
keyloom_web_library(keyloom_scene app/scene)
include(${CMAKE_SOURCE_DIR}/cmake/BuiltInScreens.cmake)
target_sources(keyloom_scene PRIVATE ${KEYLOOM_BUILT_IN_SCREENS})
keyloom_web_engine_library(engine_platform_web engine/Platform/web)
keyloom_web_engine_library(engine_backend_web engine/backend/web)

add_executable(keyloom_web ${CMAKE_SOURCE_DIR}/web/WebMain.cpp)
keyloom_web_target(keyloom_web)
target_link_libraries(keyloom_web PRIVATE keyloom_scene keyloom_game ostrel_utils engine_backend_web engine_platform_web engine)
# --- Link options and the output's layout ---------------------------------------------------
# The link makes keyloom.js and keyloom.wasm (fetched apart, so the browser compiles it while it
# downloads); tools/web-build packs the assets and the font into keyloom.data, which the page asks
# for at once beside them and web/page-runtime.js unpacks into the in-memory file system before
# main runs, and writes index.html, the service worker and the manifest beside them.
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
  -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page-runtime.js")
set_property(TARGET keyloom_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page-runtime.js)
