// Floating-point std::from_chars and std::to_chars, for the standard libraries that have them
// only for integers (the browser build's): decimal text to a float or double and back, with the
// results and errors of the standard's, as the save's exact number format needs. Where the
// library has them these are the standard's own.
#pragma once

#include <charconv>
#include <system_error>

#if !defined(__cpp_lib_to_chars)
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#endif

namespace engine {

/// std::from_chars(first, last, value) for a decimal float or double (no leading '+' or space).
template <class F>
std::from_chars_result float_from_chars(const char* first, const char* last, F& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const std::string text(first, last);
    // The standard's form: an optional '-', then digits or a point; strtod would take more.
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= digits || !(std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.') ||
        text.find_first_of("xXpP") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const F parsed = sizeof(F) == sizeof(float) ? static_cast<F>(std::strtof(text.c_str(), &end))
                                                : static_cast<F>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Out of range is a result too large, or too small to be anything but zero; the value is
    // then left as it was, as the standard's is.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
#endif
}

/// std::to_chars(first, last, value, std::chars_format::scientific): the shortest digits that
/// read back as the same value, as "-d.ddde+XX".
template <class F>
std::to_chars_result float_to_chars_scientific(char* first, char* last, F value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::scientific);
#else
    char buffer[64];
    int length = 0;
    // The first precision whose correctly rounded digits read back as the value is the
    // shortest, and of the shortest the nearest.
    for (int precision = 0; precision <= std::numeric_limits<F>::max_digits10; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        F back{};
        if (float_from_chars(buffer, buffer + length, back).ec == std::errc() && back == value) break;
    }
    if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
    // printf writes at least two exponent digits, as to_chars does.
    std::copy(buffer, buffer + length, first);
    return {first + length, std::errc()};
#endif
}

}  // namespace engine
