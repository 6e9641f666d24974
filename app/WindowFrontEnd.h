#pragma once
// The desktop window (SDL), until it is closed or has run its frames.

namespace Keyloom::App {

struct BackendRun;

// Returns the exit status: 0, or 1 when the window could not be opened or failed.
int RunWindow(const BackendRun& run);

}  // namespace Keyloom::App
