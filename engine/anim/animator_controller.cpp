/*
 * Resolves the names in a controller's content to positions in its lists and reports content that
 * cannot work. Lookups are linear scans giving -1 for an unknown name, and both the default state
 * and the report are built on them. No result is cached, so an index holds only while its list
 * keeps its order.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

namespace {

template <class T>
int index_by_name(const std::vector<T>& items, std::string_view name) {
    // With duplicate names the first one wins; a later namesake cannot be reached by name.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

bool is_flag(ParameterKind kind) { return kind == ParameterKind::Bool || kind == ParameterKind::Trigger; }

bool is_flag_test(ConditionMode mode) { return mode == ConditionMode::If || mode == ConditionMode::IfNot; }

}  // namespace

int AnimatorController::parameter_index(std::string_view name) const { return index_by_name(parameters, name); }

int AnimatorController::state_index(std::string_view name) const { return index_by_name(states, name); }

int AnimatorController::default_state_index() const {
    if (states.empty()) return -1;
    if (default_state.empty()) return 0;
    int index = state_index(default_state);
    // An unknown default falls back to the first state, though problems() still reports it.
    return index < 0 ? 0 : index;
}

std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    if (states.empty()) out.push_back("no states");
    if (!default_state.empty() && state_index(default_state) < 0) out.push_back("no default state " + default_state);
    for (const AnimatorTransition& t : transitions) {
        std::string label = "transition " + t.from + " -> " + t.to;
        if (t.from != kAnyState && state_index(t.from) < 0) out.push_back(label + ": no state " + t.from);
        if (state_index(t.to) < 0) out.push_back(label + ": no state " + t.to);
        if (t.conditions.empty() && !t.has_exit_time) out.push_back(label + ": neither conditions nor exit time");
        for (const AnimatorCondition& c : t.conditions) {
            int p = parameter_index(c.parameter);
            // The missing case comes first because p then indexes parameters. A Bool tested with
            // Greater gives true against false and is reported; a Float gives false on both sides
            // and passes.
            if (p < 0)
                out.push_back(label + ": no parameter " + c.parameter);
            else if (is_flag(parameters[p].kind) != is_flag_test(c.mode))
                out.push_back(label + ": parameter " + c.parameter + " cannot be tested that way");
        }
    }
    return out;
}

}  // namespace engine
