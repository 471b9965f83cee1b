// Scene-bound events: a control's "on press" or a slider's "on change" wired to a method of
// another component by the scene. A binding is a target handle plus a method, so cloning a
// template rebinds it to the clone's own components, and a binding whose target has been
// destroyed is skipped.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/remap.h"

namespace engine {

template <class... Args>
class Event {
public:
    /// Bind `Method` (a member function pointer of `C`) on `target`: `ev.bind<&Tacoo::press>(tacoo)`.
    /// A method that takes no arguments may be bound to an event that carries some: the values
    /// are dropped (a slider's "changed" can call a plain "save").
    template <auto Method, class C>
    void bind(C& target) {
        bindings_.push_back({Ref<Object>(static_cast<Object*>(&target)), [](Object* t, Args... args) {
                                 C* c = static_cast<C*>(t);
                                 if constexpr (std::is_invocable_v<decltype(Method), C*, Args...>)
                                     (c->*Method)(args...);
                                 else
                                     ((void)args, ...), (c->*Method)();
                             }});
    }

    /// A listener added by code; it is not copied when the owner is cloned.
    void add_listener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
    void remove_all_listeners() { listeners_.clear(); }

    /// Calls every binding whose target still exists, then every code listener, in order.
    void invoke(Args... args) const {
        auto bindings = bindings_;
        for (auto& b : bindings)
            if (Object* t = b.target.get()) b.call(t, args...);
        auto listeners = listeners_;
        for (auto& l : listeners) l(args...);
    }

    std::size_t binding_count() const { return bindings_.size() + listeners_.size(); }

    Event() = default;
    Event(const Event& o) : bindings_(o.bindings_) {}
    Event& operator=(const Event& o) {
        bindings_ = o.bindings_;
        listeners_.clear();
        return *this;
    }

    /// Points bindings into a cloned tree at the clone's objects.
    void remap(const RemapTable& table) {
        for (auto& b : bindings_)
            if (Object* copy = table.find(b.target.get())) b.target.reset(copy);
    }

private:
    struct Binding {
        Ref<Object> target;
        void (*call)(Object*, Args...);
    };
    std::vector<Binding> bindings_;
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
