// The texts typed into input lines with a history, one list per history id,
// kept by the application for the whole run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class THistoryLists {
  public:
    static constexpr std::size_t maxEntries = 20;

    // Puts text first in the list of id; an equal older entry is dropped, and so
    // is the oldest when the list is full. Empty texts are not kept.
    void add(std::uint16_t id, std::string_view text);
    // Newest first; empty for an id that has none.
    const std::vector<std::string>& entries(std::uint16_t id) const;
    void clear() { lists_.clear(); }

  private:
    std::map<std::uint16_t, std::vector<std::string>> lists_;
};

}  // namespace framework
