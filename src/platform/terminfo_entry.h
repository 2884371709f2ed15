// A terminfo entry of the real terminal (read through the host's terminfo
// library), and the codes built from it.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/screen_writer.h"

namespace platform {

struct TerminfoLibrary;

// A terminfo entry, loaded for the process. Queries and the codes built from
// it are valid while it lives.
class TerminfoEntry {
  public:
    // Null with a one-line reason when the name is unknown or there is no
    // terminfo database. fd: the terminal it describes (-1 none).
    static std::unique_ptr<TerminfoEntry> load(const std::string& name, int fd, std::string& error);
    ~TerminfoEntry();
    TerminfoEntry(const TerminfoEntry&) = delete;
    TerminfoEntry& operator=(const TerminfoEntry&) = delete;

    const std::string& name() const { return name_; }
    std::string string(const char* capability) const;  // "" when absent; no padding
    int number(const char* capability) const;          // -1 when absent
    bool flag(const char* capability) const;
    TerminalCodes codes() const;

    // Only load() can make one.
    class Key {
        friend class TerminfoEntry;
        Key() = default;
    };
    TerminfoEntry(Key, std::string name, void* term, const TerminfoLibrary& lib)
        : name_(std::move(name)), term_(term), lib_(lib) {}

  private:
    void select() const;
    TerminalCodes::Param repeatTail() const;
    std::string name_;
    void* term_;  // the library's TERMINAL
    const TerminfoLibrary& lib_;
};

// A capability without its padding delays, which we never send.
std::string stripPadding(std::string_view capability);

}  // namespace platform
