// A bus listener: a target object and one of its methods, with an identity.
//
// Components register in their set-up and remove themselves when destroyed by building the same
// listener again, so identity is the pair (target, method), not the callback object: two
// listeners built from the same pair are equal wherever and whenever they were built.
//
//     Listener<int>(this, &Dashuan_Contain::Pop_dashuan)
//
// A target that is an engine object is watched: if it is destroyed without removing itself, its
// listener is skipped rather than called through a dangling pointer.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"

template <class... Args>
class Listener {
public:
    /// Binds `method` of `target`; `target` may be of a class derived from the method's class.
    template <class C, class M>
    requires std::derived_from<C, M> Listener(C* target, void (M::*method)(Args...))
        : bound_(std::make_shared<Bound<M>>(static_cast<M*>(target), method)) {}

    /// A free function, for tests and the rare listener that has no object; its identity is
    /// the function.
    Listener(void (*function)(Args...)) : bound_(std::make_shared<Free>(function)) {}

    void operator()(Args... args) const { bound_->call(std::forward<Args>(args)...); }

    /// Same target and same method (or the same free function).
    friend bool operator==(const Listener& a, const Listener& b) { return a.bound_->same_as(*b.bound_); }

private:
    class Callable {
    public:
        virtual ~Callable() = default;
        virtual void call(Args... args) const = 0;
        virtual bool same_as(const Callable& other) const = 0;
    };

    template <class M>
    class Bound final : public Callable {
    public:
        Bound(M* target, void (M::*method)(Args...)) : target_(target), method_(method) {
            if constexpr (watched) watch_.reset(target);
        }
        void call(Args... args) const override {
            if constexpr (watched) {
                if (!watch_) return;
            }
            (target_->*method_)(std::forward<Args>(args)...);
        }
        bool same_as(const Callable& other) const override {
            auto* o = dynamic_cast<const Bound*>(&other);
            return o && o->target_ == target_ && o->method_ == method_;
        }

    private:
        static constexpr bool watched = std::is_base_of_v<engine::Object, M>;
        struct Unwatched {};

        M* target_;  // identity; not owned
        void (M::*method_)(Args...);
        [[no_unique_address]] std::conditional_t<watched, engine::Ref<M>, Unwatched> watch_;
    };

    class Free final : public Callable {
    public:
        explicit Free(void (*function)(Args...)) : function_(function) {}
        void call(Args... args) const override { function_(std::forward<Args>(args)...); }
        bool same_as(const Callable& other) const override {
            auto* o = dynamic_cast<const Free*>(&other);
            return o && o->function_ == function_;
        }

    private:
        void (*function_)(Args...);
    };

    // Shared and immutable: the lists and each dispatch's snapshot copy listeners freely.
    std::shared_ptr<const Callable> bound_;
};
