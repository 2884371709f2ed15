#include "framework/file_list.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/hot_key.h"
#include "platform/cp437.h"
#include "platform/host_path.h"

using namespace platform;

namespace framework {

namespace {

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// An entry for sorting by its name with ASCII letters folded to lower case:
// the first sixteen folded bytes as two big-endian numbers decide most
// comparisons without looking at the name again.
struct SortKey {
    std::uint64_t head[2] = {0, 0};
    std::uint32_t index;  // of the entry in its range

    SortKey(const std::string& name, std::uint32_t at) : index(at) {
        for (std::size_t i = 0; i < std::min<std::size_t>(name.size(), 16); ++i)
            head[i / 8] |= std::uint64_t(std::uint8_t(foldAscii(name[i]))) << (56 - 8 * (i % 8));
    }
};

// Bytes compared unsigned, a shorter name first, as the folded names compare.
// Names hold no NUL, so equal heads of names that fit in them mean equal names.
bool nameBefore(const SortKey& a, const std::string& x, const SortKey& b, const std::string& y) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    return std::lexicographical_compare(
        x.begin() + long(std::min<std::size_t>(x.size(), 16)), x.end(),
        y.begin() + long(std::min<std::size_t>(y.size(), 16)), y.end(),
        [](char p, char q) { return std::uint8_t(foldAscii(p)) < std::uint8_t(foldAscii(q)); });
}

// How far ahead of the names being moved the next ones are fetched.
constexpr std::size_t kReadAhead = 16;

// The entries of a listing that `chosen` names, in the order of their names:
// the keys are sorted, then only their indices kept.
std::vector<std::uint32_t> sortedOrder(const std::vector<platform::DirEntry>& entries,
                                       std::vector<std::uint32_t> chosen) {
    {
        std::vector<SortKey> keys;
        keys.reserve(chosen.size());
        for (std::uint32_t i : chosen) keys.emplace_back(entries[i].name, i);
        // Names alike but for case keep the order that sorting the folded names gives.
        std::sort(keys.begin(), keys.end(), [&entries](const SortKey& a, const SortKey& b) {
            return nameBefore(a, entries[a.index].name, b, entries[b.index].name);
        });
        for (std::size_t k = 0; k < keys.size(); ++k) chosen[k] = keys[k].index;
    }
    return chosen;
}

}  // namespace

std::string TFileEntry::shownName() const {
    return platform::hostTextToCp437(hostName);
}

std::vector<TFileEntry> fileListEntries(platform::DirListing listing, const std::string& wildcard,
                                        bool atRoot) {
    // Which entries the list takes, told once: a folder may hold many.
    std::vector<std::uint32_t> files, dirs;
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        const platform::DirEntry& e = listing.entries[i];
        if (e.isDirectory)
            dirs.push_back(std::uint32_t(i));
        else if (platform::wildcardMatch(wildcard, e.name))
            files.push_back(std::uint32_t(i));
    }
    files = sortedOrder(listing.entries, std::move(files));
    dirs = sortedOrder(listing.entries, std::move(dirs));
    // Each name is moved once, straight to its place. The listing comes in no
    // order, so each read is far from the last: those a little ahead are
    // asked for early, and none waits for the one before.
    std::vector<TFileEntry> out;
    out.reserve(files.size() + dirs.size() + 1);
    auto take = [&](const std::vector<std::uint32_t>& order, bool isDirectory) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k + kReadAhead < order.size())
                __builtin_prefetch(&listing.entries[order[k + kReadAhead]]);
            out.push_back({std::move(listing.entries[order[k]].name), isDirectory});
        }
    };
    take(files, false);
    if (!atRoot) out.push_back({"..", true});
    take(dirs, true);
    return out;
}

TFileList::TFileList(const TRect& bounds, TScrollBar* h) : TListViewer(bounds, 2, h, nullptr) {}

void TFileList::setEntries(std::vector<TFileEntry> entries) {
    filling_ = true;
    entries_ = std::move(entries);
    focused = topItem = 0;
    setRange(int(entries_.size()));
    filling_ = false;
    drawView();
}

const TFileEntry* TFileList::focusedEntry() const {
    return focused >= 0 && focused < int(entries_.size()) ? &entries_[std::size_t(focused)]
                                                          : nullptr;
}

std::string TFileList::getText(int item, int) {
    if (item < 0 || item >= int(entries_.size())) return {};
    const TFileEntry& e = entries_[std::size_t(item)];
    return e.isDirectory ? e.shownName() + preferredSeparator(kHostPathStyle) : e.shownName();
}

void TFileList::tellFocused() {
    if (const TFileEntry* e = focusedEntry()) {
        message(owner, evBroadcast, cmFileFocused, const_cast<TFileEntry*>(e));
    }
}

void TFileList::focusItem(int item) {
    TListViewer::focusItem(item);
    if (!filling_ && getState(sfFocused)) tellFocused();
}

void TFileList::selectItem(int) {
    message(owner, evBroadcast, cmFileDoubleClicked, this);
}

void TFileList::setState(std::uint16_t flags, bool enable) {
    bool was = getState(sfFocused);
    TListViewer::setState(flags, enable);
    if ((flags & sfFocused) && enable && !was && range > 0) tellFocused();
}

void TFileList::handleEvent(TEvent& event) {
    TListViewer::handleEvent(event);
    if (event.what != evKeyDown || !getState(sfFocused)) return;
    char c = upperAscii(char(event.keyDown.charCode()));
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return;
    int n = int(entries_.size());
    for (int k = 1; k <= n; ++k) {
        int i = (focused + k) % n;
        const std::string& host = entries_[std::size_t(i)].hostName;
        // Only the first letter is wanted; an ASCII one reads the same shown.
        const unsigned char first = host.empty() ? 0 : static_cast<unsigned char>(host[0]);
        const char shown = first >= 0x20 && first < 0x7F ? char(first)
                           : host.empty()                ? '\0'
                                                         : entries_[std::size_t(i)].shownName()[0];
        if (shown != '\0' && upperAscii(shown) == c) {
            focusItem(i);
            break;
        }
    }
    // Letters stay in the list rather than pressing a button of the same letter.
    clearEvent(event);
}

}  // namespace framework
