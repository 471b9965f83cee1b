// Liveness for scene objects and components.
//
// Every `Object` owns a small anchor that outlives it for as long as handles point at it. A
// `Ref<T>` is a non-owning handle: it tests empty once its target has been destroyed, which is
// the "is it still there?" question game code asks about customers, wraps and managers that may
// vanish with a scene load or a deferred destroy. Anchors are counted without atomics: the whole
// engine runs on one thread.
//
// An object that is reused (a pooled one going back to its pool) starts a new generation: it
// takes a fresh anchor and lets the old one go, so every handle taken in an earlier use tests
// empty as if the object had been destroyed, and handles taken from then on see it. The anchor is
// the generation; `generation()` only counts them (World::recycle does the renewing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {
struct Anchor {
    Object* target = nullptr;  // null once the object is gone
    std::uint32_t handles = 0;
};
}  // namespace detail

/// Base of everything a `Ref` can point at. Not copyable as an identity: a copy is a new object
/// with its own anchor.
class Object {
public:
    Object() = default;
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// Called by the owner just before the object is deleted; handles test empty from here on.
    void expire();
    bool expired() const { return expired_; }
    /// 0 for a new object, one more at each reuse; handles taken in an earlier one test empty.
    std::uint32_t generation() const { return generation_; }

private:
    template <class T>
    friend class Ref;
    friend class World;
    detail::Anchor* anchor();
    /// Starts the next generation: the next handle taken makes a new anchor. The old one is
    /// returned still pointing at the object, so that handles meant to carry over can be taken
    /// again before `release` ends it.
    detail::Anchor* renew();
    /// Ends an anchor: its handles test empty, and it goes with the last of them.
    static void release(detail::Anchor* anchor);

    detail::Anchor* anchor_ = nullptr;
    std::uint32_t generation_ = 0;
    bool expired_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        if (U* p = other.get()) reset(static_cast<T*>(p));
    }
    Ref(const Ref& other) : ptr_(other.ptr_), anchor_(other.anchor_) {
        if (anchor_) ++anchor_->handles;
    }
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)), anchor_(std::exchange(other.anchor_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(ptr_, other.ptr_);
        std::swap(anchor_, other.anchor_);
        return *this;
    }
    ~Ref() { release(); }

    /// The target, or null when there is none or it has been destroyed.
    T* get() const { return anchor_ && anchor_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    /// Same target (two empty handles are equal; a handle to a destroyed target is empty).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset(T* target = nullptr) {
        release();
        if (!target) return;
        Object* obj = target;
        if (obj->expired()) return;
        ptr_ = target;
        anchor_ = obj->anchor();
        ++anchor_->handles;
    }

private:
    void release() {
        if (anchor_ && --anchor_->handles == 0 && !anchor_->target) delete anchor_;
        anchor_ = nullptr;
        ptr_ = nullptr;
    }

    T* ptr_ = nullptr;
    detail::Anchor* anchor_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;
template <class T>
Ref(T&) -> Ref<T>;

inline detail::Anchor* Object::anchor() {
    if (!anchor_) anchor_ = new detail::Anchor{this, 0};
    return anchor_;
}

}  // namespace engine
