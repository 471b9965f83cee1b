#include "engine/platform/stop_signals.h"

#include <SDL_hints.h>
#include <signal.h>

#include <csignal>
#include <string>

namespace engine {

namespace {

// All a handler may touch: a lock-free flag, written once.
volatile std::sig_atomic_t caught = 0;

extern "C" void note_stop(int signal) {
    if (caught == 0) caught = signal;
}

constexpr int kStopSignals[] = {SIGTERM, SIGINT,
#ifdef SIGHUP
                                SIGHUP
#endif
};

}  // namespace

void catch_stop_signals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (int signal : kStopSignals) {
#if defined(_WIN32)
        std::signal(signal, note_stop);
#else
        struct sigaction action {};
        action.sa_handler = note_stop;
        sigemptyset(&action.sa_mask);
        // Back to the default once caught: the second one ends the program outright. SA_RESTART
        // keeps a read or a write it interrupts from failing for it.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        sigaction(signal, &action, nullptr);
#endif
    }
}

int stop_signal() { return caught; }

std::string stop_signal_name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
#ifdef SIGHUP
    case SIGHUP: return "SIGHUP";
#endif
    default: return "signal " + std::to_string(signal);
    }
}

}  // namespace engine
