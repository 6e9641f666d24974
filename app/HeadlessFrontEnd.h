#pragma once
// No window: the headless driver on standard input, or a counted run of frames, or a screenshot
// of one.

namespace Keyloom::App {

struct BackendRun;

// Returns the exit status: the driver's, or 1 when the screenshot could not be written.
int RunHeadless(const BackendRun& run);

}  // namespace Keyloom::App
