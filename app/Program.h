#pragma once
// The whole `keyloom` program behind main(): flags, data directory, services, the scene and the
// frame loop. Streams are parameters so that tests can run it in-process.

#include <iosfwd>
#include <string>
#include <vector>

namespace Keyloom::App {

// Returns the process exit status: 0 on success, 2 for an unusable command line, 1 when the
// game could not start.
int RunProgram(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace Keyloom::App
