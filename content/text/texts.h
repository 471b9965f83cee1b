// The game's text tables, one per language (content/text/*.po), compiled into the program.
#pragma once

namespace engine {
class World;
}

namespace content {

/// Gives the world every text table, Chinese first (the language shown until one is chosen).
void install_texts(engine::World& world);

}  // namespace content
