// The tty of the real terminal, as its modes are switched on and off; shared
// by the terminal's parts and the signal handlers.
#pragma once
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdint>

namespace platform::tty {

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// The tty as the signal handlers must be able to restore it. Signal handlers
// cannot reach an owner, so this one record is shared with them; it holds
// only plain bytes and is changed with the signals' effects in mind.
struct Record {
    volatile std::sig_atomic_t active = 0;  // our modes are on the terminal
    volatile std::sig_atomic_t held = 0;    // they should be: not given back for a shell or the end
    volatile std::sig_atomic_t open = 0;    // a TerminfoTerminal exists
    volatile std::sig_atomic_t endSignal = 0;  // the signal that asked the program to end; 0 none
    termios saved{};
    termios raw{};
    char enter[512] = {};
    std::size_t enterLength = 0;
    char leave[512] = {};
    std::size_t leaveLength = 0;
    int wakeWrite = -1;
};
extern Record record;

void writeRaw(int fd, const char* p, std::size_t n);
// These are safe inside signal handlers.
void leave();
void enter();
void wake(char why);
// After a continue, however the stop came: every mode of ours set afresh (a
// shell may have put its own in place meanwhile) and the screen repainted.
void takeBack();

bool windowSize(int& width, int& height);
bool readConsoleShiftState(std::uint8_t& state);

}  // namespace platform::tty
