#pragma once
// Makes the preference writes of one scope one transaction of the engine's preference store:
// they become permanent together at Commit, or none of them does (the scope left without Commit,
// by an exception or a return). Scopes nest; only the outermost one commits. The store is the
// one installed when the scope begins; with none installed there is nothing to group, and the
// writes themselves throw.

#include "engine/Core/Services.h"
#include "engine/Prefs/PreferenceStore.h"

#include <utility>

namespace Ostrel::Utils::Prefs {

class PrefsTransaction {
public:
    PrefsTransaction() : _store(Engine::Services::HasPreferences() ? &Engine::Services::Preferences() : nullptr)
    {
        if (_store)
            _store->BeginTransaction();
    }
    ~PrefsTransaction()
    {
        if (_store)
            _store->RollbackTransaction();
    }
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    void Commit()
    {
        Engine::PreferenceStore* store = std::exchange(_store, nullptr);
        if (store)
            store->CommitTransaction();
    }

private:
    Engine::PreferenceStore* _store;
};

}  // namespace Ostrel::Utils::Prefs
