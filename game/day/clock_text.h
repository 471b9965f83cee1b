// The day clock's text, shared by the kitchen's clock and the menu's day length.
#pragma once

#include <string>

/// Seconds as the day clock shows them: 90 is "01:30", 600 is "10:00", 5 is "00:05" (the minutes
/// are padded to two digits only below ten minutes, as the clock always did).
inline std::string clock_text(int seconds) {
    std::string text = seconds < 600 ? "0" : "";
    text += std::to_string(seconds / 60) + ":";
    if (seconds % 60 < 10) text += "0";
    return text + std::to_string(seconds % 60);
}
