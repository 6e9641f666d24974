#pragma once
// Every line the game logs through DebugX while an instance lives.

#include "support/LogRecorder.h"

namespace KeyloomTests {

using LogLines = LogRecorder;

}  // namespace KeyloomTests
