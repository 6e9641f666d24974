#pragma once
// Links to scene objects and components that may die first: a tween's target, a listener, a task's
// owner. A Handle reads as null once its target has been destroyed (at the end of the frame in
// which Destroy was called) or freed.

#include <memory>

namespace Engine {

// Base of everything a Handle can point at. The token dies with the object.
class Lifetime {
public:
    Lifetime() : _token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    std::weak_ptr<char> Token() const { return _token; }

protected:
    // Ends every handle before the object itself is gone (deferred destruction).
    void ExpireHandles() { _token.reset(); }

private:
    std::shared_ptr<char> _token;
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : _target(target), _token(target ? target->Token() : std::weak_ptr<char>()) {}

    T* Get() const { return _token.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Is(const T* other) const { return Get() == other && other; }

private:
    T* _target = nullptr;
    std::weak_ptr<char> _token;
};

}  // namespace Engine
