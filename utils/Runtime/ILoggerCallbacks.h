#pragma once
// A receiver of the finished log lines of DebugX. Each operation gets the line
// exactly as the platform log got it ("LABEL - File - message"). A listener is registered with
// DebugX::AddListener and stays registered until DebugX::RemoveListener: remove it before it dies.

#include <string_view>

namespace Ostrel::Utils {

class ILoggerCallbacks {
public:
    virtual ~ILoggerCallbacks() = default;

    virtual void OnLogError(std::string_view formattedMessage) = 0;
    virtual void OnLog(std::string_view formattedMessage) = 0;
    virtual void OnLogWarning(std::string_view formattedMessage) = 0;
};

}  // namespace Ostrel::Utils
