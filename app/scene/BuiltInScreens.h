#pragma once
// The shipped screen files (assets/ui/Layout.json and Screens.json) as they were when the program
// was built: what a missing or broken file on disk falls back on, so the screens are described
// once, in those files, and not a second time in code. Written by cmake/BuiltInScreens.cmake.

#include <string_view>

namespace Keyloom::App::BuiltInScreens {

std::string_view LayoutText();
std::string_view TextsText();

}  // namespace Keyloom::App::BuiltInScreens
