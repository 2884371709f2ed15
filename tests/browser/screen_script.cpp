// The screen the in-memory terminal shows after a key script: the browser
// tests type the same keys into the page and compare the two screens.
//     talven_screen_script WIDTH HEIGHT PILOT STEP...
// A step is a key name (F1..F12, Enter, Esc, Tab, Up, Down, Left, Right,
// Alt+LETTER) or text:CHARACTERS. The rows go to standard output in UTF-8.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/pilot_app.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "support/memory_terminal.h"

using namespace platform;

namespace {

std::uint16_t keyCode(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        std::uint16_t code;
    } kNamed[] = {{"Enter", kbEnter}, {"Esc", kbEsc},   {"Tab", kbTab},
                  {"Up", kbUp},       {"Down", kbDown}, {"Left", kbLeft},
                  {"Right", kbRight}, {"F11", kbF11},   {"F12", kbF12}};
    for (const auto& k : kNamed)
        if (k.name == name) return k.code;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const int n = std::atoi(std::string(name.substr(1)).c_str());
        if (n >= 1 && n <= 10) return std::uint16_t(kbF1 + (n - 1) * 0x100);
    }
    if (name.size() == 5 && name.starts_with("Alt+")) return altLetterCode(name[4]);
    return kbNoKey;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: talven_screen_script WIDTH HEIGHT PILOT STEP...\n", stderr);
        return 2;
    }
    MemoryTerminal term(std::atoi(argv[1]), std::atoi(argv[2]));
    for (int i = 4; i < argc; ++i) {
        const std::string_view step = argv[i];
        if (step.starts_with("text:")) {
            term.type(std::string(step.substr(5)));
        } else if (const std::uint16_t code = keyCode(step); code != kbNoKey) {
            term.key(code);
        } else {
            std::fprintf(stderr, "unknown step: %s\n", argv[i]);
            return 2;
        }
    }
    app::TPilotApp app(term, std::string(argv[3]));
    try {
        app.run();
    } catch (const InputExhausted&) {
        // The script is used up: the screen is what it left.
    }
    for (int y = 0; y < term.height(); ++y) {
        std::string line;
        for (char ch : term.row(y)) line += cp437ToUtf8(static_cast<std::uint8_t>(ch));
        std::printf("%s\n", line.c_str());
    }
    return term.scriptEmpty() ? 0 : 1;
}
