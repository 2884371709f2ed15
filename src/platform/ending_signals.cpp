/*
 * Collects the signal numbers in a list, with conditional blocks for those that only some systems
 * define.
 */
#include "platform/ending_signals.h"

#include <csignal>

namespace platform {

std::vector<int> endingSignals() {
    std::vector<int> signals = {
        SIGTERM,   SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,
        SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGPIPE, SIGIO,
#ifdef SIGPWR
        SIGPWR,
#endif
#ifdef SIGSTKFLT
        SIGSTKFLT,
#endif
#ifdef SIGLOST
        SIGLOST,
#endif
    };
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    // The C library may work these bounds out at run time, so they cannot join the list above.
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
#endif
    return signals;
}

}  // namespace platform
