#pragma once
// Weak references to scene objects and components.
//
// Every GameObject and Component owns a lifetime token; a Ref<T> watches it. Once the object
// is really destroyed (at the end of the frame in which Destroy was asked for), every Ref to it
// reads as none. Keep a Ref wherever a pointer would outlive the frame.

#include <memory>

namespace hw {

class Lifetime {
public:
    Lifetime() : _token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<char> Watch() const { return _token; }

private:
    std::shared_ptr<char> _token;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U>
    Ref(const Ref<U>& other) : _life(other._life), _ptr(other._ptr) {}

    void Reset(T* object = nullptr) {
        _ptr = object;
        _life = object ? object->GetLifetime().Watch() : std::weak_ptr<char>{};
    }
    T* Get() const { return _ptr && !_life.expired() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    template <class U>
    friend class Ref;
    std::weak_ptr<char> _life;
    T* _ptr = nullptr;
};

}  // namespace hw
