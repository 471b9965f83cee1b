// Where a program's assets are: the folder named by an environment variable when it is set, else
// the folder "assets" beside the executable. The program says which variable; the engine never
// names one itself.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// $`environment_variable` when set and not empty, else "assets" beside the executable, else
/// "assets" (on Android there is no executable folder: relative names then reach the packaged
/// assets through SDL's file layer).
std::string find_asset_folder(std::string_view environment_variable);

}  // namespace engine
