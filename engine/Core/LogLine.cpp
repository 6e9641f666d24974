/*
 * Joins a severity label, a source and a message into one line of text.
 */
#include "engine/Core/LogLine.h"

namespace Engine {

std::string_view LogLine::Label(LogSeverity severity)
{
    switch (severity) {
    case LogSeverity::Info:
        return "INFO";
    case LogSeverity::Warning:
        return "WARNING";
    case LogSeverity::Error:
        break;
    }
    // Error leaves the switch by its break, so a value outside the enumeration is labelled as an
    // error too.
    return "ERROR";
}

std::string LogLine::Format(LogSeverity severity, std::string_view source, std::string_view message)
{
    std::string line(Label(severity));
    line.append(" - ").append(source).append(" - ").append(message);
    return line;
}

}  // namespace Engine
