// synth RECIPE OUTPUT.wav — renders one recipe: ".mus" files are music loops, anything else a
// sound cue. Errors are printed as "RECIPE:LINE: message", the way compilers do, so editors and
// build logs point straight at the line.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/synth/recipe.h"
#include "tools/synth/render.h"
#include "tools/synth/wav.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: synth RECIPE OUTPUT.wav\n");
        return 2;
    }
    std::string recipe_path = argv[1], output_path = argv[2];
    std::ifstream in(recipe_path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", recipe_path.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    std::vector<float> samples;
    try {
        if (recipe_path.ends_with(".mus"))
            samples = synth::render_music(synth::parse_music(text.str()));
        else
            samples = synth::render_sound(synth::parse_sound(text.str()));
    } catch (const synth::ParseError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", recipe_path.c_str(), e.line(), e.message().c_str());
        return 1;
    }
    if (!synth::write_wav(output_path, samples)) {
        std::fprintf(stderr, "%s: cannot write\n", output_path.c_str());
        return 1;
    }
    return 0;
}
