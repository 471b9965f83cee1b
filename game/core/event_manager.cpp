/*
 * Builds the mismatch text, copying the name out of its view.
 */
#include "game/core/event_manager.h"

EventKindMismatch::EventKindMismatch(std::string_view name)
    : std::logic_error("event \"" + std::string(name) + "\" is registered with another payload kind") {}
