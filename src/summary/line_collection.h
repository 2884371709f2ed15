// The ordered, owned lines of a summary. Each line is its own heap copy; a
// blank line is a null item that takes no storage. The list starts with room
// for a few items and grows by a fixed step, as a summary is filled line by
// line and never changes afterwards.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace summary {

class TLineCollection {
  public:
    static constexpr std::size_t kInitialLimit = 5;
    static constexpr std::size_t kGrowthStep = 5;

    explicit TLineCollection(std::size_t limit = kInitialLimit, std::size_t delta = kGrowthStep);

    // Appends a copy of text; an empty text becomes a null item.
    void insert(std::string_view text);

    std::size_t count() const { return items_.size(); }
    // How many items fit before the list grows again.
    std::size_t limit() const { return limit_; }

    // The stored copy of line index, or null for a blank line or an index past the end.
    const std::string* at(std::size_t index) const;
    // The text of line index; empty for a blank line or an index past the end.
    std::string_view lineAt(std::size_t index) const;

  private:
    std::vector<std::unique_ptr<const std::string>> items_;
    std::size_t limit_;
    std::size_t delta_;
};

}  // namespace summary
