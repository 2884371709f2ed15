/*
 * Builds candidate control strings for a cursor movement and keeps the one with the fewest bytes.
 * shortestMove starts from the absolute move, then, when the start cell is known, adds a vertical
 * part followed by a horizontal one. Each part comes from along, where no value means the terminal
 * has no way to do it and an empty string means no movement is needed.
 */
#include "platform/cursor_moves.h"

#include <optional>

namespace platform {
namespace {

// Single steps repeated are only worth it for a few cells.
constexpr int kMostSteps = 4;

void keepShorter(std::optional<std::string>& best, std::string candidate) {
    // On equal length the earlier candidate stays, so the order of the calls decides ties.
    if (!best || candidate.size() < best->size()) best = std::move(candidate);
}

std::string repeated(const std::string& step, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += step;
    return out;
}

// Along one axis by `by` cells (negative: back), or to `to` absolutely.
std::optional<std::string> along(const TerminalCodes::Param& absolute, int to, int by,
                                 const TerminalCodes::Param& forward, const std::string& forward1,
                                 const TerminalCodes::Param& backward,
                                 const std::string& backward1) {
    // Empty rather than absent, so that a move along the other axis alone still passes the check
    // for both parts.
    if (by == 0) return std::string();
    std::optional<std::string> best;
    if (absolute) keepShorter(best, absolute(to));
    const int n = by > 0 ? by : -by;
    const auto& param = by > 0 ? forward : backward;
    const auto& step = by > 0 ? forward1 : backward1;
    if (param) keepShorter(best, param(n));
    if (!step.empty() && n <= kMostSteps) keepShorter(best, repeated(step, n));
    return best;
}

std::optional<std::string> horizontal(const TerminalCodes& c, int from, int to) {
    return along(c.column, to, to - from, c.right, c.right1, c.left, c.left1);
}

std::optional<std::string> vertical(const TerminalCodes& c, int from, int to) {
    return along(c.row, to, to - from, c.down, c.down1, c.up, c.up1);
}

}  // namespace

std::string shortestMove(const TerminalCodes& c, int fromX, int fromY, int toX, int toY) {
    if (fromX == toX && fromY == toY) return {};
    std::optional<std::string> best;
    if (c.moveTo) best = c.moveTo(toX, toY);
    if (fromX >= 0 && fromY >= 0) {
        auto v = vertical(c, fromY, toY);
        if (auto h = horizontal(c, fromX, toX); v && h) keepShorter(best, *v + *h);
        // Counted from column 0, where the return leaves the cursor: for toX 0 the horizontal part
        // is empty.
        if (auto h = horizontal(c, 0, toX); v && h && !c.carriageReturn.empty())
            keepShorter(best, c.carriageReturn + *v + *h);
    }
    return best.value_or(std::string());
}

}  // namespace platform
