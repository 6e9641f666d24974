#pragma once
// What every fuzz target shares: a check that stops the run with a message libFuzzer keeps
// beside the crashing input, and a platform that swallows log lines, since a parser refusing bad
// input logs on nearly every run and writing that out would slow the fuzzer to a crawl.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Platform/Platform.h"

namespace Keyloom::Fuzz {

// A property that must hold for every input. Aborting (rather than throwing) makes libFuzzer
// save the input as a crash, whatever the code under test catches.
inline void Require(bool holds, std::string_view what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline std::string_view AsText(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

class QuietPlatform final : public Engine::Platform {
public:
    std::string ProductName() const override { return "Keyloom"; }
    std::string Version() const override { return "0.0.0"; }
    std::string PlatformName() const override { return "fuzz"; }
    std::string DeviceId() override { return "00000000000000000000000000000000"; }
    // Nothing the fuzzer types may start a browser.
    bool OpenUrl(std::string_view) override { return false; }
    void SetClipboardText(std::string_view text) override { _clipboard = std::string(text); }
    std::string GetClipboardText() const override { return _clipboard; }
    void SystemLog(Engine::LogSeverity, std::string_view) override {}

private:
    std::string _clipboard;
};

}  // namespace Keyloom::Fuzz
