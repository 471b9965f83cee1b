// Another program's windows on the X server of $DISPLAY, as a test looks at them from outside:
// found by the process that made them, given and taken the keyboard focus, and read back.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

class XServer {
public:
    XServer() : display_(XOpenDisplay(nullptr)) {}
    ~XServer() {
        if (display_) XCloseDisplay(display_);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool open() const { return display_ != nullptr; }
    /// The connection, for what this class does not wrap.
    Display* display() const { return display_; }

    /// The mapped top-level window of process `pid` (by its _NET_WM_PID), waiting for it up to
    /// `bound` seconds; 0 when none came.
    ::Window window_of(pid_t pid, double bound) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(bound);
        while (std::chrono::steady_clock::now() < until) {
            if (::Window w = find(pid)) return w;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }

    /// Gives `window` the keyboard focus, as a click on it would; with 0, gives it to no window
    /// of any program (the root), as a click on the desktop would.
    void focus(::Window window) const {
        XSetInputFocus(display_, window ? window : DefaultRootWindow(display_), RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
    }

    /// A fingerprint of what the server shows in `window`: equal for two looks while it draws
    /// nothing new; 0 when it cannot be read.
    std::uint64_t picture(::Window window) const {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display_, window, &a) || a.width <= 0 || a.height <= 0) return 0;
        XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                  AllPlanes, ZPixmap);
        if (!image) return 0;
        std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over every pixel
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) hash = (hash ^ (XGetPixel(image, x, y) & 0xFFFFFF)) * 1099511628211ull;
        XDestroyImage(image);
        return hash;
    }

private:
    ::Window find(pid_t pid) const {
        const Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", True);
        if (pid_atom == 0) return 0;
        ::Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
        ::Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, left = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left,
                                   &data) == Success &&
                data && items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
                found = children[i];
            if (data) XFree(data);
        }
        if (children) XFree(children);
        return found;
    }

    Display* display_;
};
