#pragma once
// A fresh in-memory store installed as the engine's preference store, which PrefsExtras reads
// and writes, for one test.

#include "engine/Core/Services.h"
#include "utils/support/CountingPreferenceStore.h"
#include "utils/support/StoredValue.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"

#include <gtest/gtest.h>

namespace Ostrel::Utils::Tests {

class PrefsFixture : public ::testing::Test {
protected:
    PrefsFixture() : _services(&store, nullptr) {}

    StoredValue Stored(std::string_view key) const { return ReadStored(store, key); }

    CountingPreferenceStore store;

private:
    Engine::ScopedServices _services;
};

}  // namespace Ostrel::Utils::Tests
