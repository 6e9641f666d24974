#pragma once
// The one logging facade of the program. Every subsystem writes its operational
// messages through it, never to the platform log directly. A line reads
//
//     LABEL - File - message            e.g.  INFO - PlayFabManager - Authenticated with PlayFab.
//
// where LABEL is "INFO", "WARNING" or "ERROR" and File is the caller's source file name without
// its folders and its last extension. The caller's file is the source location of the call
// site, filled in as a default argument (Engine::SourceLocation, the project's stand-in for
// std::source_location, which clang 14 and libc++ 13 lack), so callers write only the message:
// DebugX::Log("loaded").
//
// Where a line goes, in this order:
//   1. the engine's one log sink, Engine::Services::Log, at the matching severity: the platform
//      log when a platform is installed (it shows every line under the program's own name, the
//      same tag for the engine's lines and the game's), otherwise standard error.
//   2. every listener (ILoggerCallbacks) registered with AddListener: OnLog, OnLogWarning or
//      OnLogError with the same line. The order among listeners is registration order.
// There is no level filter and no log file. Nothing is swallowed: an error raised by a listener
// skips the listeners after it and reaches the caller (the platform log already has the line).
//
// All calls come from the main thread; nothing is locked.

#include "engine/Core/Math.h"
#include "engine/Core/SourceLocation.h"
#include "utils/Runtime/DebugOverlay.h"
#include "utils/Runtime/ILoggerCallbacks.h"
#include "utils/Runtime/Vector3.h"

#include <string>
#include <string_view>

namespace Ostrel::Utils {

class DebugX {
public:
    DebugX() = delete;

    // Severity levels of the formatter, numbered as the platform log numbers its message types.
    static constexpr int LevelError = 0;
    static constexpr int LevelAssert = 1;
    static constexpr int LevelWarning = 2;
    static constexpr int LevelInfo = 3;
    static constexpr int LevelException = 4;

    // Each has two forms: the caller's file from the call site, or an explicit path (for code that
    // forwards a line on someone else's behalf, and for tests).
    static void Log(std::string_view message, Engine::SourceLocation caller = Engine::SourceLocation::Current());
    static void Log(std::string_view message, std::string_view callerFilePath);
    static void LogWarning(std::string_view message, Engine::SourceLocation caller = Engine::SourceLocation::Current());
    static void LogWarning(std::string_view message, std::string_view callerFilePath);
    static void LogError(std::string_view message, Engine::SourceLocation caller = Engine::SourceLocation::Current());
    static void LogError(std::string_view message, std::string_view callerFilePath);

    // Adding a listener already present, or removing one that is absent, changes nothing. Neither
    // may be called from inside a listener's notification (std::logic_error).
    static void AddListener(ILoggerCallbacks& listener);
    static void RemoveListener(ILoggerCallbacks& listener);
    static std::size_t ListenerCount();

    // The finished line for a level number 0..4; ArgumentOutOfRangeError naming "logType" for any
    // other number. Public so that the format can be checked on its own; the logging operations
    // above are the way to write a line.
    static std::string FormatLogString(std::string_view callerFilePath, std::string_view message, int logType);

    // The last component of the path (after the last '/' or '\\') without its last extension
    // (from its last '.'): ".../PlayFabManager.cpp" gives "PlayFabManager", "a.b.cpp" gives "a.b",
    // "Version" gives "Version", "" and a path ending in a separator give "". As on other
    // platforms, a name that starts with its only dot (".hidden") gives "".
    static std::string_view GetCallerClassNameFromPath(std::string_view callerFilePath);

    // Debug aid: adds to `overlay` a line from `pos` to `pos + direction` and an arrow head of four
    // lines of length `arrowHeadLength` starting at `pos + direction * arrowPosition`: the arrow's
    // backward direction turned by +/-`arrowHeadAngle` degrees about its horizontal axis and about
    // its vertical axis. White unless a colour is given. A zero direction points the head along +z.
    static void DrawArrow(DebugOverlay& overlay, Vector3 pos, Vector3 direction, float arrowHeadLength = 0.25f,
                          float arrowHeadAngle = 20.0f, float arrowPosition = 0.5f);
    static void DrawArrow(DebugOverlay& overlay, Vector3 pos, Vector3 direction, Engine::Color color,
                          float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f, float arrowPosition = 0.5f);

private:
    static void Write(int logType, std::string_view message, std::string_view callerFilePath);
    static void DrawArrowEnd(DebugOverlay& overlay, Vector3 arrowEndPosition, Vector3 direction, Engine::Color color,
                             float arrowHeadLength, float arrowHeadAngle);
};

}  // namespace Ostrel::Utils
