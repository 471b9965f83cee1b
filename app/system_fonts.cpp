/*
 * Asks fontconfig for the installed outline fonts that cover a language and lists each one's file
 * and face index, best match first. Built without UNDEAD_WRAPS_FONTCONFIG, it gives an empty list,
 * as it does when the configuration cannot load.
 */
#include "app/system_fonts.h"

#include <string>

#if defined(UNDEAD_WRAPS_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace app {

#if defined(UNDEAD_WRAPS_FONTCONFIG)

std::vector<engine::ui::FontFace> system_fonts_for(std::string_view language) {
    std::vector<engine::ui::FontFace> faces;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return faces;
    // fontconfig reads up to a terminating NUL, which a string_view need not have.
    const std::string lang(language);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // FcFontSort expects both substitutions to have been made on the pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps fonts that add no new characters to those ranked before them.
    if (FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < sorted->nfont; ++i) {
            FcPattern* font = sorted->fonts[i];
            FcLangSet* covered = nullptr;
            FcChar8* file = nullptr;
            FcChar8* format = nullptr;
            int index = 0;
            // Sorting only ranks, so fonts lacking the language are still in the set. A match in
            // language but not territory fails too: "zh" does not accept a font listing just
            // "zh-cn".
            if (FcPatternGetLangSet(font, FC_LANG, 0, &covered) != FcResultMatch ||
                FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>(lang.c_str())) != FcLangEqual)
                continue;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
            if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
            const std::string kind = reinterpret_cast<const char*>(format);
            if (kind != "TrueType" && kind != "CFF") continue;
            // A font without an index keeps 0, the first face in its file.
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            faces.push_back({reinterpret_cast<const char*>(file), index});
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return faces;
}

#else

std::vector<engine::ui::FontFace> system_fonts_for(std::string_view) { return {}; }

#endif

}  // namespace app
