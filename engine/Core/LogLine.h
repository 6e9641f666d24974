#pragma once
// The one form of a log line, whoever writes it (the engine, the utility library, the game, the
// program) and wherever it goes (standard error on the desktop, the browser's console, the
// headless driver's state):
//
//     LABEL - Source - message          e.g.  WARNING - HttpAssetLoader - file 'a.png' is not cached
//
// LABEL is "INFO", "WARNING" or "ERROR"; Source names the class or file that speaks. The platform
// log puts the program's name in front ("Keyloom: ..."), the same on every platform.

#include <string>
#include <string_view>

#include "engine/Platform/Platform.h"

namespace Engine {

class LogLine {
public:
    LogLine() = delete;

    static std::string_view Label(LogSeverity severity);
    static std::string Format(LogSeverity severity, std::string_view source, std::string_view message);
};

}  // namespace Engine
