// The languages the system asks programs to speak, most wanted first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The system's preferred languages as lower-case codes ("en", "zh"), most wanted first, from
/// SDL's preferred locales (on Linux and other Unix systems LANG, then the list in LANGUAGE); a
/// locale that names no language ("C", "POSIX") is left out. Empty when the system says nothing.
std::vector<std::string> system_languages();

/// The first of `wanted` that is one of `offered`; `fallback` when none is.
std::string first_offered(const std::vector<std::string>& wanted, const std::vector<std::string>& offered,
                          std::string_view fallback);

}  // namespace engine
