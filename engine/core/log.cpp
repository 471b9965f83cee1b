/*
 * Appends lines to a bounded queue and lets each reader catch up through its own cursor, which
 * works because written_ keeps counting after old lines are dropped.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::add(Level level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    ++written_;
    if (lines_.size() > kKeep) lines_.pop_front();
    if (echo_ && (level != Level::Debug || echo_debug_)) {
        const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

std::vector<Log::Line> Log::since(std::uint64_t& cursor) const {
    std::vector<Line> out;
    // With 20005 lines written and 20000 kept this is 5, so a cursor of 3 moves up to 5.
    std::uint64_t first_kept = written_ - lines_.size();
    if (cursor < first_kept) cursor = first_kept;
    for (std::uint64_t i = cursor; i < written_; ++i) out.push_back(lines_[i - first_kept]);
    cursor = written_;
    return out;
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

}  // namespace engine
