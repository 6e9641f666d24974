/*
 * Turns a message into one labelled line, writes it to the engine's log and then hands the same
 * line to the registered listeners. The public logging calls differ only in level and in where the
 * caller's path comes from, and they all meet in Write. The listeners live in one list shared by
 * the whole program. The arrow helpers stand apart from logging: they compute line segments and
 * add them to an overlay the caller owns.
 */
#include "utils/Runtime/DebugX.h"

#include "engine/Core/Services.h"
#include "utils/Runtime/ArgumentErrors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace Ostrel::Utils {
namespace {

// Indexed by level number, so the order must match the Level constants of DebugX: 3 gives "INFO".
// FormatLogString takes its upper bound from this array's size.
constexpr std::array<std::string_view, 5> Labels = {"ERROR", "ASSERT", "WARNING", "INFO", "EXCEPTION"};

// LoggerListeners: created empty on first use, never replaced, alive for the whole run. Listeners
// are compared by identity and held at most once.
struct LoggerListeners {
    // The pointers do not own their listeners: one that is about to be destroyed must be removed
    // first, or the next line is sent through a dangling pointer.
    std::vector<ILoggerCallbacks*> listeners;
    bool notifying = false;
};

LoggerListeners& Listeners()
{
    // A function-local static is built on the first call, so a listener can be registered even
    // from another static initialiser, whatever their order.
    static LoggerListeners state;
    return state;
}

// Error, assert and exception have no case of their own: every number other than info and warning
// counts as an error.
Engine::LogSeverity SeverityOf(int logType)
{
    switch (logType) {
    case DebugX::LevelInfo:
        return Engine::LogSeverity::Info;
    case DebugX::LevelWarning:
        return Engine::LogSeverity::Warning;
    default:
        return Engine::LogSeverity::Error;
    }
}

void WriteToPlatformLog(int logType, const std::string& line) { Engine::Services::Log(SeverityOf(logType), line); }

void Notify(ILoggerCallbacks& listener, int logType, std::string_view line)
{
    switch (logType) {
    case DebugX::LevelInfo:
        listener.OnLog(line);
        break;
    case DebugX::LevelWarning:
        listener.OnLogWarning(line);
        break;
    default:
        listener.OnLogError(line);
        break;
    }
}

}  // namespace

void DebugX::Log(std::string_view message, Engine::SourceLocation caller) { Write(LevelInfo, message, caller.file_name()); }
void DebugX::Log(std::string_view message, std::string_view callerFilePath) { Write(LevelInfo, message, callerFilePath); }

void DebugX::LogWarning(std::string_view message, Engine::SourceLocation caller)
{
    Write(LevelWarning, message, caller.file_name());
}
void DebugX::LogWarning(std::string_view message, std::string_view callerFilePath)
{
    Write(LevelWarning, message, callerFilePath);
}

void DebugX::LogError(std::string_view message, Engine::SourceLocation caller) { Write(LevelError, message, caller.file_name()); }
void DebugX::LogError(std::string_view message, std::string_view callerFilePath)
{
    Write(LevelError, message, callerFilePath);
}

void DebugX::Write(int logType, std::string_view message, std::string_view callerFilePath)
{
    // The line is built once and lent to the listeners as a view; it dies when Write returns, so a
    // listener that keeps it must copy the text.
    const std::string line = FormatLogString(callerFilePath, message, logType);
    WriteToPlatformLog(logType, line);

    LoggerListeners& state = Listeners();
    if (state.listeners.empty())
        return;
    // The set may not change during the visit; the flag is lowered however the visit ends.
    struct VisitGuard {
        bool& notifying;
        explicit VisitGuard(bool& flag) : notifying(flag) { notifying = true; }
        ~VisitGuard() { notifying = false; }
    } guard(state.notifying);
    for (ILoggerCallbacks* listener : state.listeners)
        Notify(*listener, logType, line);
}

void DebugX::AddListener(ILoggerCallbacks& listener)
{
    LoggerListeners& state = Listeners();
    // Adding to the vector may reallocate it under the loop in Write, which would leave that loop
    // with invalid iterators.
    if (state.notifying)
        throw std::logic_error("DebugX::AddListener called while listeners are being notified");
    if (std::find(state.listeners.begin(), state.listeners.end(), &listener) == state.listeners.end())
        state.listeners.push_back(&listener);
}

void DebugX::RemoveListener(ILoggerCallbacks& listener)
{
    LoggerListeners& state = Listeners();
    if (state.notifying)
        throw std::logic_error("DebugX::RemoveListener called while listeners are being notified");
    std::erase(state.listeners, &listener);
}

std::size_t DebugX::ListenerCount() { return Listeners().listeners.size(); }

std::string DebugX::FormatLogString(std::string_view callerFilePath, std::string_view message, int logType)
{
    // The check precedes the cast to std::size_t, which would turn a negative level into a huge
    // index.
    if (logType < 0 || logType >= static_cast<int>(Labels.size()))
        throw ArgumentOutOfRangeError("log level " + std::to_string(logType) + " is not one of 0..4", "logType");
    const std::string_view label = Labels[static_cast<std::size_t>(logType)];
    const std::string_view file = GetCallerClassNameFromPath(callerFilePath);
    std::string line;
    // The 6 covers the two " - " separators of three characters each, so the appends fit the
    // reserved space.
    line.reserve(label.size() + file.size() + message.size() + 6);
    line.append(label).append(" - ").append(file).append(" - ").append(message);
    return line;
}

// The result is a view into the given path, so it must not outlive the path's storage.
std::string_view DebugX::GetCallerClassNameFromPath(std::string_view callerFilePath)
{
    std::string_view name = callerFilePath;
    // Folders are cut off before the dot is looked for, so a dot in a folder name is not taken for
    // the extension: "a.b/Version" gives "Version", while cutting at the dot first would leave
    // "a".
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    return name;
}

void DebugX::DrawArrow(DebugOverlay& overlay, Vector3 pos, Vector3 direction, float arrowHeadLength,
                       float arrowHeadAngle, float arrowPosition)
{
    DrawArrow(overlay, pos, direction, Engine::Color{1, 1, 1, 1}, arrowHeadLength, arrowHeadAngle, arrowPosition);
}

void DebugX::DrawArrow(DebugOverlay& overlay, Vector3 pos, Vector3 direction, Engine::Color color,
                       float arrowHeadLength, float arrowHeadAngle, float arrowPosition)
{
    overlay.AddLine(pos, pos + direction, color);
    // The head's place is a fraction of the shaft: with a direction of (0, 0, 4) and a position of
    // 0.5 it starts at pos + (0, 0, 2), and 1 would put it at the tip.
    DrawArrowEnd(overlay, pos + direction * arrowPosition, direction, color, arrowHeadLength, arrowHeadAngle);
}

void DebugX::DrawArrowEnd(DebugOverlay& overlay, Vector3 arrowEndPosition, Vector3 direction, Engine::Color color,
                          float arrowHeadLength, float arrowHeadAngle)
{
    // The arrow's own frame: forward along the direction, right and up perpendicular to it, with
    // the world's +y as "up" unless the arrow points (almost) straight up or down.
    Vector3 forward = direction.Normalized();
    // A zero forward would make both cross products below zero and shrink all four head lines to
    // points, so a fixed direction replaces it.
    if (forward == Vector3{})
        forward = {0, 0, 1};
    Vector3 worldUp{0, 1, 0};
    // Close to the vertical, the cross product with +y is almost zero and gives no reliable right
    // vector, so +x takes its place. The limit of 0.9999 is an angle of about 0.8 degrees from the
    // vertical.
    if (std::abs(Vector3::Dot(forward, worldUp)) > 0.9999f)
        worldUp = {1, 0, 0};
    const Vector3 right = Vector3::Cross(worldUp, forward).Normalized();
    // Both inputs are perpendicular and of unit length, so this product needs no normalising.
    const Vector3 up = Vector3::Cross(forward, right);

    const float radians = arrowHeadAngle * std::numbers::pi_v<float> / 180.0f;
    // For 20 degrees, back is about -0.94 and side about 0.34. Because the squares of sine and
    // cosine add up to 1, each head line has unit length until arrowHeadLength scales it.
    const float back = -std::cos(radians);
    const float side = std::sin(radians);
    // The backward direction turned about the horizontal axis (tilting up and down) and about the
    // vertical axis (tilting right and left).
    const std::array<Vector3, 4> head = {
        up * side + forward * back,
        up * -side + forward * back,
        right * side + forward * back,
        right * -side + forward * back,
    };
    for (const Vector3& line : head)
        overlay.AddLine(arrowEndPosition, arrowEndPosition + line * arrowHeadLength, color);
}

}  // namespace Ostrel::Utils
