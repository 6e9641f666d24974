#pragma once
// Makes the preference writes of one scope one transaction of the storage service in use:
// they become permanent together at Commit, or none of them does (the scope left without Commit,
// by an exception or a return). Scopes nest; only the outermost one commits. The service is the
// one in use when the scope begins.

#include "utils/Runtime/Prefs/PrefsExtras.h"

namespace Ostrel::Utils::Prefs {

class PrefsTransaction {
public:
    PrefsTransaction() : _service(&PrefsExtras::StorageService()) { _service->BeginTransaction(); }
    ~PrefsTransaction()
    {
        if (_service)
            _service->RollbackTransaction();
    }
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    void Commit()
    {
        Interfaces::IPrefsStorageService* service = _service;
        _service = nullptr;
        if (service)
            service->CommitTransaction();
    }

private:
    Interfaces::IPrefsStorageService* _service;
};

}  // namespace Ostrel::Utils::Prefs
