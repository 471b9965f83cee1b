/*
 * Turns SDL's locale list into lower-case language codes without repeats, and picks the first
 * wanted code that a program offers.
 */
#include "engine/text/system_languages.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

std::vector<std::string> system_languages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // SDL ends the array with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code(l->language);
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
        // "C" and "POSIX" name a character set's rules, not a language anyone reads.
        if (code.empty() || code == "c" || code == "posix") continue;
        // The country is not read, so en_US followed by en_GB gives one "en", at the first one's
        // place.
        if (std::find(out.begin(), out.end(), code) == out.end()) out.push_back(std::move(code));
    }
    SDL_free(locales);
    return out;
}

std::string first_offered(const std::vector<std::string>& wanted, const std::vector<std::string>& offered,
                          std::string_view fallback) {
    // The match is exact, so offered codes must be lower case too.
    for (const std::string& code : wanted)
        if (std::find(offered.begin(), offered.end(), code) != offered.end()) return code;
    return std::string(fallback);
}

}  // namespace engine
