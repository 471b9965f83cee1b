// Recipes to samples: mono floats at kSampleRate, scaled so the loudest sample is the recipe's
// peak.
#pragma once

#include <vector>

#include "tools/synth/recipe.h"

namespace synth {

std::vector<float> render_sound(const SoundRecipe& recipe);
/// Exactly the song's length; notes ringing past the end sound again at the start, so the loop
/// has no seam.
std::vector<float> render_music(const MusicRecipe& recipe);

}  // namespace synth
