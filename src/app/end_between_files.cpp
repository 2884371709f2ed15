#include "app/end_between_files.h"

#include "platform/ending_signals.h"

namespace app {

namespace {

// Written only by the handler, read between files.
volatile std::sig_atomic_t noted = 0;

extern "C" void noteEnding(int sig) {
    if (noted == 0) noted = sig;
}

}  // namespace

TEndBetweenFiles::TEndBetweenFiles() {
    noted = 0;
    sigset_t ours;
    sigemptyset(&ours);
    for (int sig : platform::endingSignals()) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = noteEnding;
        sigemptyset(&sa.sa_mask);
        // A write or read on the way resumes; the file is finished first.
        sa.sa_flags = SA_RESTART;
        if (::sigaction(sig, &sa, nullptr) != 0) continue;
        saved_.push_back({sig, old});
        sigaddset(&ours, sig);
    }
    // One held back by whoever started us comes now, and is noted.
    ::sigprocmask(SIG_UNBLOCK, &ours, nullptr);
}

TEndBetweenFiles::~TEndBetweenFiles() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        ::sigaction(it->signal, &it->action, nullptr);
    if (const int sig = noted; sig != 0) ::raise(sig);
}

bool TEndBetweenFiles::ending() const {
    return noted != 0;
}

}  // namespace app
