#pragma once
// Weak references to scene objects and components.
//
// Every GameObject and Component owns a lifetime token; a Ref<T> watches it. Once the object
// is really destroyed (at the end of the frame in which Destroy was asked for), every Ref to it
// reads as none. Keep a Ref wherever a pointer would outlive the frame.
//
// Tokens are small blocks counted by hand and kept in a free list, made only when something
// first watches the object: objects come and go by the hundred at every room change and shot,
// and neither a heap allocation nor an atomic count per object is needed for that. Like the
// scene itself, Refs belong to the main thread.

#include <cstddef>
#include <cstdint>

namespace hw {

namespace detail {
struct LifeBlock {
    uint32_t holders = 0;  // the owner while it lives, plus every Ref watching
    bool alive = false;
    LifeBlock* nextFree = nullptr;
};
// A block with one holder (the owner), alive.
LifeBlock* AcquireLifeBlock();
// Drops one holder; the block goes back to the free list with the last one.
void ReleaseLifeBlock(LifeBlock* block);
}  // namespace detail

class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() {
        if (!_block) return;
        _block->alive = false;
        detail::ReleaseLifeBlock(_block);
    }
    // A new holder of the token, for a Ref.
    detail::LifeBlock* Watch() const {
        if (!_block) _block = detail::AcquireLifeBlock();
        ++_block->holders;
        return _block;
    }

private:
    mutable detail::LifeBlock* _block = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(const Ref& other) : _life(other._life), _ptr(other._ptr) {
        if (_life) ++_life->holders;
    }
    Ref(Ref&& other) noexcept : _life(other._life), _ptr(other._ptr) {
        other._life = nullptr;
        other._ptr = nullptr;
    }
    template <class U>
    Ref(const Ref<U>& other) : _life(other._life), _ptr(other._ptr) {
        if (_life) ++_life->holders;
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            if (other._life) ++other._life->holders;
            Drop();
            _life = other._life;
            _ptr = other._ptr;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Drop();
            _life = other._life;
            _ptr = other._ptr;
            other._life = nullptr;
            other._ptr = nullptr;
        }
        return *this;
    }
    ~Ref() { Drop(); }

    void Reset(T* object = nullptr) {
        Drop();
        _ptr = object;
        _life = object ? object->GetLifetime().Watch() : nullptr;
    }
    T* Get() const { return _life && _life->alive ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    template <class U>
    friend class Ref;
    void Drop() {
        if (_life) detail::ReleaseLifeBlock(_life);
        _life = nullptr;
    }
    detail::LifeBlock* _life = nullptr;
    T* _ptr = nullptr;
};

}  // namespace hw
