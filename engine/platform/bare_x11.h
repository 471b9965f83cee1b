// Fullscreen on an X server with no window manager (a kiosk, a bare X session, Xvfb): nobody is
// there to honour SDL's fullscreen request, yet SDL takes its window to be as large as the display
// from then on and draws a display's worth of pixels into a window that kept its old size, which
// shows a cropped picture. There the window is moved and sized by hand, to the display going in
// and back to its place coming out. Anywhere else (another video driver, a window manager at work,
// a build without X11) these do nothing.
#pragma once

struct SDL_Window;
struct SDL_Rect;

namespace engine {

/// The window is on X11 and no window manager runs on its display.
bool x11_without_window_manager(SDL_Window* window);
/// Puts the window over `area` (display coordinates), when `x11_without_window_manager`.
void x11_place_by_hand(SDL_Window* window, const SDL_Rect& area);

}  // namespace engine
