/*
 * Reads the font resolution from the X server's resources and sends an SDL window's launch id by
 * the startup-notification protocol. The dpi reader opens and closes a connection of its own, so
 * it needs no window. The two launch functions borrow SDL's connection through `x11_handles` and
 * return without effect for an empty id or a window that is not on X11. Without ENGINE_HAS_X11,
 * only the message builder keeps its work and the rest become stubs.
 */
#include "engine/platform/x11_desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if ENGINE_HAS_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif

namespace engine {

std::string launch_end_message(const std::string& id) {
    std::string message = "remove: ID=";
    // An id such as `abc` goes out bare, while `a "b` becomes `"a \"b"`: the backslash keeps an
    // inner quote from ending the id early.
    if (id.find_first_of(" \"\\") == std::string::npos) return message.append(id);
    message += '"';
    for (char c : id) {
        if (c == '"' || c == '\\') message += '\\';
        message += c;
    }
    message += '"';
    return message;
}

#if ENGINE_HAS_X11

namespace {

// Fills both outputs only on success, so callers read them after true alone. The connection stays
// SDL's and must not be closed here.
bool x11_handles(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of the struct the caller was built with, so it
    // must be set before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}

}  // namespace

float x11_resource_dpi() {
    // SDL's own connection is not ours to ask before a window exists; a short one of our own reads
    // the resources as the server holds them now.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    float dpi = 0;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            // `value.addr` points into the database, so the number has to be read before the
            // database is destroyed.
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
                char* end = nullptr;
                const float read = std::strtof(value.addr, &end);
                // Text without a leading number leaves `end` at the start, and zero or less is
                // refused too; both keep 0, the answer for "not set".
                if (end != value.addr && read > 0) dpi = read;
            }
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return dpi;
}

void x11_tag_launch(SDL_Window* window, const std::string& id) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (id.empty() || !x11_handles(window, display, xwindow)) return;
    // Format 8 makes the length count bytes; the property carries no terminating zero.
    XChangeProperty(display, xwindow, XInternAtom(display, "_NET_STARTUP_ID", False), XInternAtom(display, "UTF8_STRING", False),
                    8, PropModeReplace, reinterpret_cast<const unsigned char*>(id.data()), static_cast<int>(id.size()));
    // Xlib buffers requests, so without a flush this one could wait for later traffic on the
    // connection.
    XFlush(display);
}

void x11_end_launch(SDL_Window* window, const std::string& id) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (id.empty() || !x11_handles(window, display, xwindow)) return;
    // The message goes to the root window in client messages of 20 bytes, the first of one type
    // and the rest of another, its terminating zero byte included; the window names the sender.
    const std::string message = launch_end_message(id);
    const std::size_t length = message.size() + 1;
    const Atom first = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    // An id of 20 characters gives 11 + 20 + 1 = 32 bytes: 20 in the first message and 12 in the
    // second.
    for (std::size_t at = 0; at < length; at += 20) {
        // A fresh zeroed event each round keeps the unused tail of a short last piece at zero.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = xwindow;
        event.xclient.message_type = at == 0 ? first : more;
        event.xclient.format = 8;
        std::memcpy(event.xclient.data.b, message.c_str() + at, std::min<std::size_t>(20, length - at));
        XSendEvent(display, DefaultRootWindow(display), False, PropertyChangeMask, &event);
    }
    XFlush(display);
}

#else

// Returns the same 0 as a server with no such resource, so callers need no case for builds without
// X11.
float x11_resource_dpi() { return 0; }
void x11_tag_launch(SDL_Window*, const std::string&) {}
void x11_end_launch(SDL_Window*, const std::string&) {}

#endif

}  // namespace engine
