// The process-wide bus of named events, through which components that hold no references to each
// other talk (the names are in event_names.h).
//
// Each name has one payload kind — none, one value, or two values, with their concrete types —
// fixed by its first registration. Using a name with another kind is a programming error and is
// rejected with `EventKindMismatch` before anything changes. Entries are never removed (only
// `ClearEvent` empties the bus, and the game does not call it): registrations outlive scene loads,
// and each listener removes itself when its component is destroyed.
//
//     bus().AddEvent<int>(event_names::Pop_dashuan, {this, &Dashuan_Contain::Pop_dashuan});
//     bus().InvokEvent<int>(event_names::Pop_dashuan, food_id);
//
// `bus()` is the one way to it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/listener.h"
#include "game/core/singleton.h"

/// Common base of the bus's entries.
class IEvent {
public:
    virtual ~IEvent() = default;
};

/// One name's listeners, in registration order, duplicates kept. `EventAction<>` takes no
/// payload, `EventAction<T>` one value, `EventAction<T0, T1>` two.
template <class... Args>
requires(sizeof...(Args) <= 2) class EventAction final : public IEvent {
public:
    explicit EventAction(Listener<Args...> _action) : action{std::move(_action)} {}

    std::vector<Listener<Args...>> action;
};

/// A name used with another payload kind than the one its first registration fixed.
class EventKindMismatch : public std::logic_error {
public:
    explicit EventKindMismatch(std::string_view name);
};

/// Event names hash as views, so that lookups by `std::string_view` build no string.
struct EventNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

class EventManager : public SigleManger<EventManager> {
public:
    /// Name (exact, byte for byte) → its entry.
    std::unordered_map<std::string, std::unique_ptr<IEvent>, EventNameHash, std::equal_to<>> EventDic;

    /// Appends `action` to the name's list, creating the entry on the name's first registration.
    void AddEvent(std::string_view name, Listener<> action) { add(name, std::move(action)); }
    template <class T>
    void AddEvent(std::string_view name, Listener<T> action) {
        add(name, std::move(action));
    }
    template <class T0, class T1>
    void AddEvent(std::string_view name, Listener<T0, T1> action) {
        add(name, std::move(action));
    }

    /// Removes the last registration of `action`; an unknown name or listener is left as it is.
    void RemoveEvent(std::string_view name, Listener<> action) { remove(name, action); }
    template <class T>
    void RemoveEvent(std::string_view name, Listener<T> action) {
        remove(name, action);
    }
    template <class T0, class T1>
    void RemoveEvent(std::string_view name, Listener<T0, T1> action) {
        remove(name, action);
    }

    /// Calls the name's listeners as they stand when the call begins; changes made by a listener
    /// apply from the next call. A listener that throws ends the call and the exception reaches
    /// the caller.
    void InvokEvent(std::string_view name) { invoke<>(name); }
    template <class T>
    void InvokEvent(std::string_view name, T value) {
        invoke<T>(name, std::move(value));
    }
    template <class T0, class T1>
    void InvokEvent(std::string_view name, T0 value, T1 value2) {
        invoke<T0, T1>(name, std::move(value), std::move(value2));
    }

    /// Removes every entry.
    void ClearEvent() { EventDic.clear(); }

private:
    friend class SigleManger<EventManager>;
    EventManager() = default;

    /// The name's entry, or null when it has none; throws when the entry is of another kind.
    template <class... Args>
    EventAction<Args...>* entry(std::string_view name) {
        auto it = EventDic.find(name);
        if (it == EventDic.end()) return nullptr;
        auto* typed = dynamic_cast<EventAction<Args...>*>(it->second.get());
        if (!typed) throw EventKindMismatch(name);
        return typed;
    }

    template <class... Args>
    void add(std::string_view name, Listener<Args...> action) {
        if (auto* existing = entry<Args...>(name))
            existing->action.push_back(std::move(action));
        else
            EventDic.emplace(std::string(name), std::make_unique<EventAction<Args...>>(std::move(action)));
    }

    template <class... Args>
    void remove(std::string_view name, const Listener<Args...>& action) {
        auto* existing = entry<Args...>(name);
        if (!existing) return;
        auto& list = existing->action;
        auto last = std::find(list.rbegin(), list.rend(), action);
        if (last != list.rend()) list.erase(std::next(last).base());
    }

    template <class... Args>
    void invoke(std::string_view name, Args... args) {
        auto* existing = entry<Args...>(name);
        if (!existing || existing->action.empty()) return;
        // A snapshot: listeners may add or remove registrations, or clear the bus, meanwhile.
        const std::vector<Listener<Args...>> listeners = existing->action;
        for (const auto& listener : listeners) listener(args...);
    }
};

/// The bus, the one way to it.
inline EventManager& bus() { return SigleManger<EventManager>::instatnce(); }
