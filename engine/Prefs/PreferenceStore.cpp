/*
 * Tracks nesting with a depth counter and a flag: the hooks run only as the depth leaves or
 * returns to 0, and an inner rollback is remembered until then.
 */
#include "engine/Prefs/PreferenceStore.h"

#include <stdexcept>

namespace Engine {

void PreferenceStore::BeginTransaction()
{
    if (_transactionDepth == 0) {
        BeginOutermost();
        _rollbackOnly = false;
    }
    // Raised only after BeginOutermost has returned, so a begin that throws leaves no transaction
    // open.
    ++_transactionDepth;
}

void PreferenceStore::CommitTransaction()
{
    if (_transactionDepth == 0)
        throw std::logic_error("preference store: commit without a transaction");
    // Lowered before the hook runs, so InTransaction is already false inside it and stays so if it
    // throws.
    if (--_transactionDepth > 0)
        return;
    if (_rollbackOnly)
        RollbackOutermost();
    else
        CommitOutermost();
}

void PreferenceStore::RollbackTransaction() noexcept
{
    if (_transactionDepth == 0)
        return;
    if (--_transactionDepth > 0) {
        _rollbackOnly = true;
        return;
    }
    RollbackOutermost();
}

}  // namespace Engine
