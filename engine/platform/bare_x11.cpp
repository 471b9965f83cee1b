/*
 * Asks the X server directly whether a window manager is present, and moves and sizes an SDL
 * window without one's help. Both functions get their display and window from x11_handles and give
 * up when SDL runs on another driver; a build without X11 gets versions that answer false and do
 * nothing.
 */
#include "engine/platform/bare_x11.h"

#include <SDL.h>

#if ENGINE_HAS_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

#if ENGINE_HAS_X11

namespace {

bool x11_handles(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL reads the version in the struct to know its layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}

}  // namespace

// A window manager that follows the desktop conventions names its check window on the root.
bool x11_without_window_manager(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!x11_handles(window, display, xwindow)) return false;
    // True asks for an existing atom without creating it; None means no client has ever named it
    // on this server.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data) == Success &&
                       data && count > 0;
    if (data) XFree(data);
    return !named;
}

void x11_place_by_hand(SDL_Window* window, const SDL_Rect& area) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    // The sizes become unsigned below, where a negative one would turn huge, and X refuses a zero
    // size.
    if (area.w <= 0 || area.h <= 0 || !x11_handles(window, display, xwindow)) return;
    XMoveResizeWindow(display, xwindow, area.x, area.y, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
    XRaiseWindow(display, xwindow);
    // Xlib buffers requests; flushing sends them now instead of at some later call.
    XFlush(display);
}

#else

bool x11_without_window_manager(SDL_Window*) { return false; }
void x11_place_by_hand(SDL_Window*, const SDL_Rect&) {}

#endif

}  // namespace engine
