// What the program needs to know about the game's content: its scenes and the files it keeps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace content {

/// Registers every scene and resource of the game with the world.
void install(engine::World& world);

/// The language of the game's texts ("zh-cn"), which a font standing in for its own must cover
/// (a font that covers Chinese covers the English texts too).
std::string_view text_language();

/// The scene the program opens with.
std::string_view first_scene();

/// The scene a copy of the game shows in its window, in place of the menu, when another copy
/// holds the data folder; it touches no file, and its one button closes the game.
std::string_view folder_in_use_scene();

/// The game's own files in the data folder (a new game removes them).
std::vector<std::string> own_files();

/// The player asked to quit (the window closed): true when the game may end now; otherwise the
/// scene asks first, since a day is being played or a change is not saved yet, and its answer
/// quits the world or not.
bool may_quit(engine::World& world);

/// Whether `may_quit` would ask first now (a day being played, a change still unwritten after
/// one more try to write it), without asking: for a quit that cannot wait for the scene's answer,
/// a browser's page being left, whose browser asks instead.
bool would_ask_before_quitting(engine::World& world);

/// The app is going to the background, where a phone may stop it without a word: writes any
/// change still waiting for a save that works.
void keep_progress(engine::World& world);

/// What of the player's progress is not in the save file, and why, once `keep_progress` has
/// tried a last time; empty when everything is written.
std::string unsaved_progress(engine::World& world);

/// The save file, as scenario scripts print it.
std::string_view save_file();

}  // namespace content
