#pragma once
// The utility tests' names for the shared test platform, which records its system log.

#include "support/FakePlatform.h"

namespace Ostrel::Utils::Tests {

using Engine::Testing::SystemLogLine;
using RecordingPlatform = Engine::Testing::FakePlatform;

}  // namespace Ostrel::Utils::Tests
