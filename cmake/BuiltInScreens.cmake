# The shipped screen files (assets/ui/Layout.json, Screens.json) built into the program as bytes,
# so a missing or broken file on disk falls back on the file itself, not on a copy kept in code.
# Written at configure time; editing either file configures again.
set(_screens_files ${CMAKE_CURRENT_LIST_DIR}/../assets/ui/Layout.json ${CMAKE_CURRENT_LIST_DIR}/../assets/ui/Screens.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_screens_files})

function(_keyloom_bytes_of file out)
  file(READ ${file} _hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," _bytes "${_hex}")
  set(${out} "${_bytes}" PARENT_SCOPE)
endfunction()

_keyloom_bytes_of(${CMAKE_CURRENT_LIST_DIR}/../assets/ui/Layout.json _layout_bytes)
_keyloom_bytes_of(${CMAKE_CURRENT_LIST_DIR}/../assets/ui/Screens.json _texts_bytes)
set(KEYLOOM_BUILT_IN_SCREENS ${CMAKE_BINARY_DIR}/generated/BuiltInScreens.cpp)
set(_screens_source "// Written by cmake/BuiltInScreens.cmake from assets/ui/.
#include \"app/scene/BuiltInScreens.h\"

namespace Keyloom::App::BuiltInScreens {

namespace {

constexpr char Layout[] = {${_layout_bytes}};
constexpr char Texts[] = {${_texts_bytes}};

}  // namespace

std::string_view LayoutText() { return {Layout, sizeof Layout}; }
std::string_view TextsText() { return {Texts, sizeof Texts}; }

}  // namespace Keyloom::App::BuiltInScreens
")
# Only rewritten when it changes, so a configure run does not rebuild it.
file(CONFIGURE OUTPUT ${KEYLOOM_BUILT_IN_SCREENS} CONTENT "${_screens_source}" @ONLY)
