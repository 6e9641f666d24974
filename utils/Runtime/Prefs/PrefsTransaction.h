#pragma once
// Makes the preference writes of one scope one transaction of the engine's preference store:
// they become permanent together at Commit, or none of them does (the scope left without Commit,
// by an exception or a return). Scopes nest; only the outermost one commits. The store is the
// one installed when the scope begins; with none installed there is nothing to group, and the
// writes themselves throw.

#include "engine/Core/Services.h"
#include "engine/Prefs/PreferenceStore.h"

#include <optional>

namespace Ostrel::Utils::Prefs {

class PrefsTransaction {
public:
    PrefsTransaction()
    {
        if (Engine::Services::HasPreferences())
            _transaction.emplace(Engine::Services::Preferences());
    }

    void Commit()
    {
        if (_transaction)
            _transaction->Commit();
    }

private:
    std::optional<Engine::PreferenceTransaction> _transaction;
};

}  // namespace Ostrel::Utils::Prefs
