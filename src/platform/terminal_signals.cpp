// The real terminal's signal handlers: the terminal is given back on every
// way out, and taken again after a stop.
#include <cerrno>

#include "platform/ending_signals.h"
#include "platform/terminal_tty.h"
#include "platform/terminfo_terminal.h"

namespace platform {
namespace {

extern "C" void onWindowChange(int) {
    tty::wake('W');
}

// SIGTERM, SIGHUP and their kind: only noted here. The program's loop wakes
// up, keeps what must be kept and ends, giving the terminal back on its way.
extern "C" void onTerminate(int sig) {
    tty::record.endSignal = sig;
    tty::wake('T');
}

// A crash: give the terminal back, then let the signal do what it does.
// Installed with SA_RESETHAND | SA_NODEFER, so the raise is the default action.
extern "C" void onFatal(int sig) {
    tty::leave();
    ::raise(sig);
    ::_exit(128 + sig);
}

// A stop from outside (kill -TSTP): normal terminal while stopped. The
// continue takes it back as after any other stop.
extern "C" void onStop(int) {
    int saved = errno;
    tty::leave();
    struct sigaction dfl {
    }, ours{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGTSTP, &dfl, &ours);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP);
    ::sigaction(SIGTSTP, &ours, nullptr);
    errno = saved;
}

// Continued after any stop, also one that could not be caught (kill -STOP),
// after which the shell has left its own modes in place.
extern "C" void onContinue(int) {
    int saved = errno;
    tty::takeBack();
    errno = saved;
}

}  // namespace

void TerminfoTerminal::installSignals() {
    auto install = [this](int sig, void (*handler)(int), int flags) {
        struct sigaction sa {};
        sa.sa_handler = handler;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = flags;
        SavedAction old{sig, {}};
        if (::sigaction(sig, &sa, &old.action) == 0) saved_.push_back(old);
    };
    install(SIGWINCH, onWindowChange, SA_RESTART);
    // Each one ends the program as SIGTERM does, the unsaved edits kept.
    for (int sig : endingSignals()) install(sig, onTerminate, 0);
    // A file size limit makes a save fail with "File too large" instead of
    // ending the program half way through it.
    install(SIGXFSZ, SIG_IGN, 0);
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS})
        install(sig, onFatal, static_cast<int>(SA_RESETHAND | SA_NODEFER));
    install(SIGTSTP, onStop, SA_RESTART);
    install(SIGCONT, onContinue, SA_RESTART);
}

void TerminfoTerminal::restoreSignals() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        ::sigaction(it->signal, &it->action, nullptr);
    saved_.clear();
}

}  // namespace platform
