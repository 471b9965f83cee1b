// The system's fonts that can stand in for the game's own when its file is missing or damaged:
// those fontconfig knows to cover the texts' language, best first. On a system without
// fontconfig (a phone), none.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/font.h"

namespace app {

/// Outline fonts (TrueType or OpenType, which the text renderer opens) that cover `language`
/// ("zh-cn"), in fontconfig's order of preference for it.
std::vector<engine::ui::FontFace> system_fonts_for(std::string_view language);

}  // namespace app
