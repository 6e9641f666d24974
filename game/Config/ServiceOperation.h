#pragma once
// The completion of one awaited call of a remote service (initialisation, anonymous sign-in). The
// service hands one out and completes it later on the main thread; the caller's task waits for it
// on the frame loop (RemoteConfigManager polls IsDone once per frame) and rethrows its error.
// Shared between the two, so either may drop its end first.

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Keyloom::Config {

class ServiceOperation {
public:
    bool IsDone() const { return _done; }
    // Null while pending and after success.
    const std::exception_ptr& Error() const { return _error; }

    // Completes the operation once; later calls are refused with std::logic_error, since a
    // service that answers twice has lost track of its calls.
    void Succeed() { Finish(nullptr); }
    void Fail(std::exception_ptr error)
    {
        if (!error)
            throw std::invalid_argument("ServiceOperation::Fail needs an error");
        Finish(std::move(error));
    }

    // An operation already completed successfully, for services that answer at once.
    static std::shared_ptr<ServiceOperation> Succeeded()
    {
        auto operation = std::make_shared<ServiceOperation>();
        operation->Succeed();
        return operation;
    }

private:
    void Finish(std::exception_ptr error)
    {
        if (_done)
            throw std::logic_error("ServiceOperation completed twice");
        _done = true;
        _error = std::move(error);
    }

    bool _done = false;
    std::exception_ptr _error;
};

using ServiceOperationPtr = std::shared_ptr<ServiceOperation>;

}  // namespace Keyloom::Config
