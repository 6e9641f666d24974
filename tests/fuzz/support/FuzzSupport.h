#pragma once
// What every fuzz target shares: a check that stops the run with a message libFuzzer keeps
// beside the crashing input. Targets that need a platform use the tests' FakePlatform with its
// lines dropped, since a parser refusing bad input logs on nearly every run.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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

}  // namespace Keyloom::Fuzz
