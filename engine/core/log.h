// The debug log: plain lines, kept in memory for tests and the scenario runner, and echoed to
// stderr when asked.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Debug, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void debug(std::string_view text) { add(Level::Debug, text); }
    void warning(std::string_view text) { add(Level::Warning, text); }
    void error(std::string_view text) { add(Level::Error, text); }

    /// Echo to stderr from `level` up (warnings and errors by default; debug lines too when
    /// `echo_debug` is set).
    void set_echo(bool enabled, bool echo_debug = false) { echo_ = enabled, echo_debug_ = echo_debug; }

    /// Lines written since the cursor (a count of lines ever written), then moves the cursor.
    std::vector<Line> since(std::uint64_t& cursor) const;
    /// Every line still kept, oldest first.
    const std::deque<Line>& lines() const { return lines_; }
    std::uint64_t written() const { return written_; }
    /// True when a kept line equals `text` exactly.
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

    /// The oldest lines are dropped beyond this many, so a long run stays small.
    static constexpr std::size_t kKeep = 20000;

private:
    void add(Level level, std::string_view text);

    std::deque<Line> lines_;
    std::uint64_t written_ = 0;
    bool echo_ = true;
    bool echo_debug_ = false;
};

}  // namespace engine
