// The flags of the `keyloom` executable, which come from scripts, launchers and shortcuts.
//
// The bytes are the arguments, one per line. Parsing never throws, and a command line it
// accepts describes options that, written back as flags in either form ("--flag=value" or
// "--flag value"), parse to the same options.

#include <cstdint>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "support/FuzzSupport.h"

using Keyloom::App::Options;
using Keyloom::App::ParseCommandLine;
using Keyloom::Fuzz::Require;

namespace {

// With seed 7, Joined gives the single argument "--seed=7" and Separate gives "--seed" followed by
// "7".
enum class Form { Joined, Separate };

struct Setting {
    const char* flag;
    std::string Options::*field;
};
// Flags and Same both walk this table, so a string option listed here is written back and
// compared. One left out is neither, and losing it would go unnoticed.
const Setting Settings[] = {
    {"--data-dir", &Options::dataDir},         {"--screenshot", &Options::screenshot},
    {"--assets-dir", &Options::assetsDir},     {"--assets-url", &Options::assetsUrl},
    {"--config-url", &Options::configUrl},     {"--playfab-title-id", &Options::playFabTitleId},
    {"--playfab-url", &Options::playFabUrl},   {"--ca-file", &Options::caFile},
};

// The value goes in unescaped: "a=b" for --data-dir joins to "--data-dir=a=b", which reads back
// correctly only if the parser splits at the first "=".
void Add(std::vector<std::string>& arguments, const std::string& flag, const std::string& value, Form form)
{
    if (form == Form::Joined) {
        arguments.push_back(flag + "=" + value);
    } else {
        arguments.push_back(flag);
        arguments.push_back(value);
    }
}

std::vector<std::string> Flags(const Options& options, Form form)
{
    std::vector<std::string> arguments;
    if (options.help)
        arguments.emplace_back("--help");
    // Options keep the backend's name while the command line takes its flag, so the name is looked
    // up; one matching no entry adds nothing.
    if (!options.backend.empty())
        for (const Keyloom::App::BackendEntry& backend : Keyloom::App::Backends())
            if (backend.name == options.backend)
                arguments.emplace_back(backend.flag);
    for (const Setting& setting : Settings)
        if (!(options.*setting.field).empty())
            Add(arguments, setting.flag, options.*setting.field, form);
    // This tests whether a seed is present, not its value, so a seed of 0 is still written.
    if (options.seed)
        Add(arguments, "--seed", std::to_string(*options.seed), form);
    if (options.frames)
        Add(arguments, "--frames", std::to_string(*options.frames), form);
    return arguments;
}

bool Same(const Options& a, const Options& b)
{
    for (const Setting& setting : Settings)
        if (a.*setting.field != b.*setting.field)
            return false;
    return a.help == b.help && a.backend == b.backend && a.seed == b.seed && a.frames == b.frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Starting with one empty argument keeps back() valid and means empty input parses as one
    // empty argument, not none. Likewise "a\n" gives "a" and "".
    std::vector<std::string> arguments(1);
    for (const char c : Keyloom::Fuzz::AsText(data, size)) {
        if (c == '\n')
            arguments.emplace_back();
        else
            arguments.back().push_back(c);
    }
    const auto parsed = ParseCommandLine(arguments);
    // Refusing the arguments is a normal outcome, so the input simply ends here.
    if (!parsed.Ok())
        return 0;
    for (const Form form : {Form::Joined, Form::Separate}) {
        const auto again = ParseCommandLine(Flags(parsed.options, form));
        Require(again.Ok(), "options written back as flags parse");
        Require(Same(again.options, parsed.options), "options written back as flags parse to the same options");
    }
    return 0;
}
