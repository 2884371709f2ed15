/*
 * Keeps the recent texts of each history id, newest first and without duplicates.
 */
#include "framework/history_lists.h"

#include <algorithm>

namespace framework {

void THistoryLists::add(std::uint16_t id, std::string_view text) {
    if (text.empty()) return;
    auto& list = lists_[id];
    // Removing the equal entry first moves a repeated text to the front: adding c to a, b, c gives
    // c, a, b.
    std::erase(list, text);
    list.insert(list.begin(), std::string(text));
    if (list.size() > maxEntries) list.resize(maxEntries);
}

const std::vector<std::string>& THistoryLists::entries(std::uint16_t id) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<std::string> none;
    auto it = lists_.find(id);
    return it == lists_.end() ? none : it->second;
}

}  // namespace framework
