// Environment variables set for the time of a test, on every host.
#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace test_support {

// Sets name to value, or removes it where value is nothing.
inline void setEnvironment(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
    ::_putenv_s(name, value ? value->c_str() : "");
#else
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
#endif
}

// A variable set (or removed) while one lives, as it was after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setEnvironment(name, value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { setEnvironment(name_, old_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

inline void readZone() {
#ifdef _WIN32
    ::_tzset();
#else
    ::tzset();
#endif
}

// Local time is UTC while one lives, whatever the machine's zone, so that
// file times read the same everywhere.
class UtcZone {
  public:
    UtcZone() {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setEnvironment("TZ", "UTC0");
        readZone();
    }
    UtcZone(const UtcZone&) = delete;
    UtcZone& operator=(const UtcZone&) = delete;
    ~UtcZone() {
        setEnvironment("TZ", saved_);
        readZone();
    }

  private:
    std::optional<std::string> saved_;
};

}  // namespace test_support
