#include "platform/terminfo_library.h"

#include <dlfcn.h>

#include <optional>

namespace platform {

namespace {

// Where the functions live: a terminfo library of its own, or the curses
// library itself where the host builds it in one piece.
#ifdef __APPLE__
// The system's ncurses (libncurses.5.4, with the link libncurses), or one
// installed beside it in the library path.
constexpr const char* kLibraries[] = {"libncursesw.6.dylib", "libncurses.6.dylib",
                                      "libncurses.dylib", "libncurses.5.4.dylib"};
#else
constexpr const char* kLibraries[] = {"libtinfo.so.6", "libtinfow.so.6", "libncursesw.so.6",
                                      "libncurses.so.6"};
#endif

template <class T>
bool find(void* handle, const char* name, T& out) {
    out = reinterpret_cast<T>(dlsym(handle, name));
    return out != nullptr;
}

std::optional<TerminfoLibrary> open(void* handle) {
    TerminfoLibrary l{};
    if (find(handle, "setupterm", l.setupterm) && find(handle, "set_curterm", l.set_curterm) &&
        find(handle, "del_curterm", l.del_curterm) && find(handle, "tigetstr", l.tigetstr) &&
        find(handle, "tigetnum", l.tigetnum) && find(handle, "tigetflag", l.tigetflag) &&
        find(handle, "tiparm", l.tiparm) && find(handle, "cur_term", l.cur_term))
        return l;
    return std::nullopt;
}

struct Loaded {
    std::optional<TerminfoLibrary> library;
    std::string error = "no terminfo library (libtinfo) could be loaded";
};

Loaded load() {
    Loaded out;
    for (const char* name : kLibraries) {
        // Never closed: the terminal uses it until the process ends.
        void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle) continue;
        if ((out.library = open(handle))) return out;
        dlclose(handle);
    }
    return out;
}

}  // namespace

const TerminfoLibrary* terminfoLibrary(std::string& error) {
    static const Loaded loaded = load();
    if (!loaded.library) error = loaded.error;
    return loaded.library ? &*loaded.library : nullptr;
}

}  // namespace platform
