// What an X11 desktop tells its programs, and what it waits to hear from them:
// - the dots per inch it asks them to draw at, the X resource Xft.dpi (GNOME and KDE set 192 on a
//   desktop scaled twice, and tell toolkits nothing else that SDL reads);
// - the end of a launch (the startup-notification protocol): a launcher that shows a busy cursor
//   or a spinning icon until the program's window is up names the launch in $DESKTOP_STARTUP_ID,
//   and waits for a "remove" message with that id; the window carries the id too, so that the
//   desktop knows it for the one it launched.
// Elsewhere (another video driver, a build without X11) these do nothing.
#pragma once

#include <string>

struct SDL_Window;

namespace engine {

/// Xft.dpi in the resources of the X server at $DISPLAY; 0 where none is set (or no X server).
float x11_resource_dpi();

/// Tags the window with the launch `id` (its _NET_STARTUP_ID), when it is an X11 window.
void x11_tag_launch(SDL_Window* window, const std::string& id);
/// Tells the desktop that the launch `id` is complete, when the window is an X11 window.
void x11_end_launch(SDL_Window* window, const std::string& id);

/// The startup-notification message that ends the launch `id`: "remove: ID=...", the id quoted
/// where it holds a space, a double quote or a backslash.
std::string launch_end_message(const std::string& id);

}  // namespace engine
