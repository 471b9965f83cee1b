// The signals that ask a program to stop: SIGTERM (`kill`, a service manager, a desktop session
// logging out), SIGINT (Ctrl-C in a terminal) and SIGHUP (the terminal or the session gone).
//
// Each is caught into a flag that the program's loop reads between frames, so that it ends the way
// its own way out does, writing what it must, instead of dying where it stands. Nobody may be
// there to answer a question, so none is asked: SDL's own handlers, which would turn the first two
// into the window's quit event (and so into the game's "are you sure?"), are kept out. A second
// signal of the same kind, while the first is being answered, ends the program at once, as it
// would have without the catch: a program stuck on its way out can still be stopped.
#pragma once

#include <string>

namespace engine {

/// Catches the three from now on. Call it before SDL starts (before a window, a display check or
/// sound), so that SDL leaves them alone.
void catch_stop_signals();

/// The signal that asked the program to stop (SIGTERM, SIGINT or SIGHUP); 0 while none has.
int stop_signal();

/// "SIGTERM", "SIGINT", "SIGHUP" (or "signal N").
std::string stop_signal_name(int signal);

}  // namespace engine
