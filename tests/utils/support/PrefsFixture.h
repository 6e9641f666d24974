#pragma once
// A fresh in-memory store installed as the engine's preference store, with PrefsExtras on its
// default storage service, for one test.

#include "engine/Core/Services.h"
#include "utils/support/CountingPreferenceStore.h"
#include "utils/support/StoredValue.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"

#include <gtest/gtest.h>

namespace Ostrel::Utils::Tests {

class PrefsFixture : public ::testing::Test {
protected:
    PrefsFixture() : _services(&store, nullptr), _storage(nullptr) {}

    StoredValue Stored(std::string_view key) const { return ReadStored(store, key); }

    CountingPreferenceStore store;

private:
    Engine::ScopedServices _services;
    Prefs::ScopedStorageService _storage;
};

}  // namespace Ostrel::Utils::Tests
