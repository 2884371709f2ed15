// A small model of a VT-style terminal: enough of one to replay what the
// screen writer sends (moves, attributes, repeats, erases, UTF-8 and the
// line-drawing set) and read back what each cell shows. Anything it does not
// know makes it throw, so that the writer cannot slip past it.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_parser.h"
#include "platform/screen_writer.h"
#include "platform/terminal_codes.h"

namespace testing_support {

struct VtCell {
    char32_t ch = U' ';
    platform::ScreenWriter::Pen pen;
};

// What a repeat (CSI n b) does: repeat any character, only one of ASCII
// (tmux: nothing after a character beyond), or nothing at all.
enum class VtRepeat { Any, AsciiOnly, Ignored };

struct VtBehaviour {
    bool utf8 = true;
    bool eraseKeepsColor = false;  // bce
    VtRepeat repeat = VtRepeat::Any;
};

class VtScreen {
  public:
    VtScreen(int width, int height, VtBehaviour behaviour);
    void feed(std::string_view bytes);
    const VtCell& at(int x, int y) const { return cells_[std::size_t(y * width_ + x)]; }
    // The answer to the last question for the cursor's place (CSI 6n), if asked.
    std::optional<platform::InputParser::Position> cursorReport() const { return report_; }

  private:
    void control(std::string_view params, char final);
    void attributes(std::string_view params);
    void print(char32_t ch);
    void erase(int from, int to);
    std::size_t escape(std::string_view bytes, std::size_t i);

    int width_, height_;
    VtBehaviour behaviour_;
    std::vector<VtCell> cells_;
    int x_ = 0, y_ = 0;
    bool pendingWrap_ = false;
    platform::ScreenWriter::Pen pen_;
    bool g0LineDrawing_ = false, shifted_ = false;  // SO selects G1, the line-drawing set
    char32_t last_ = 0;                             // the character a repeat repeats; 0 none
    bool lastWasLineDrawing_ = false;
    std::optional<platform::InputParser::Position> report_;
};

// The name of a replayed terminal written with the built-in VT codes, as the
// Windows console is; every other name is a terminfo entry, which only hosts
// with terminfo have.
inline constexpr char kBuiltinVt[] = "(built-in VT codes)";

// One terminal the writer's output is checked on.
struct ReplayTerminal {
    const char* name;  // terminfo entry, or kBuiltinVt
    platform::Charset charset;
    platform::ScreenMode mode;
    VtRepeat repeat;  // what the terminal does
    // What the writer is told of the terminal; none: what the start-up test,
    // replayed first, showed.
    std::optional<platform::ScreenWriter::Repeats> told;
};

// Writes each frame with a writer built from the terminal's codes (its
// terminfo entry's, or the built-in ones), replays the bytes into the model
// and gives the cells that do not show what the frame holds ("frame 2 at 5,3:
// ..."); empty when every frame came out right. The bytes sent are counted
// into `bytes` where given.
std::vector<std::string> replayMismatches(const ReplayTerminal& terminal,
                                          const std::vector<std::vector<platform::Cell>>& frames,
                                          int width, int height, std::size_t* bytes = nullptr);

// The same with the codes given, the terminal's name only telling which it
// was; the start-up test asks for the cursor's place with CSI 6n.
std::vector<std::string> replayMismatches(const ReplayTerminal& terminal,
                                          const platform::TerminalCodes& codes,
                                          const std::vector<std::vector<platform::Cell>>& frames,
                                          int width, int height, std::size_t* bytes = nullptr);

}  // namespace testing_support
