/*
 * Keeps each line as its own heap string behind a vector of pointers, so a pointer or view handed
 * out stays valid when later lines make the vector move.
 */
#include "summary/line_collection.h"

#include <algorithm>

namespace summary {

TLineCollection::TLineCollection(std::size_t limit, std::size_t delta)
    : limit_(limit), delta_(std::max<std::size_t>(delta, 1)) {
    items_.reserve(limit_);
}

void TLineCollection::insert(std::string_view text) {
    // With limit 5 and step 5, the sixth line raises the limit to 10.
    if (items_.size() >= limit_) {
        limit_ += delta_;
        items_.reserve(limit_);
    }
    items_.push_back(text.empty() ? nullptr : std::make_unique<const std::string>(text));
}

const std::string* TLineCollection::at(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

std::string_view TLineCollection::lineAt(std::size_t index) const {
    const std::string* line = at(index);
    return line != nullptr ? std::string_view(*line) : std::string_view();
}

}  // namespace summary
