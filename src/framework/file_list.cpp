#include "framework/file_list.h"

#include <algorithm>
#include <span>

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

// Sorts the entries in place: the keys are sorted, and each entry then moved
// once to its place, so no second copy of the list is made.
void sortRange(std::span<TFileEntry> range) {
    std::vector<SortKey> keys;
    keys.reserve(range.size());
    for (std::size_t i = 0; i < range.size(); ++i)
        keys.emplace_back(range[i].hostName, std::uint32_t(i));
    // Names alike but for case keep the order that sorting the folded names gives.
    std::sort(keys.begin(), keys.end(), [range](const SortKey& a, const SortKey& b) {
        return nameBefore(a, range[a.index].hostName, b, range[b.index].hostName);
    });
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].index == k) continue;
        TFileEntry held = std::move(range[k]);
        std::size_t j = k;
        for (;;) {
            const std::size_t from = keys[j].index;
            keys[j].index = std::uint32_t(j);
            if (from == k) {
                range[j] = std::move(held);
                break;
            }
            range[j] = std::move(range[from]);
            j = from;
        }
    }
}

}  // namespace

std::string TFileEntry::shownName() const {
    return platform::hostTextToCp437(hostName);
}

std::vector<TFileEntry> fileListEntries(platform::DirListing listing, const std::string& wildcard,
                                        bool atRoot) {
    // Which entries the list takes, told once: a folder may hold many.
    enum : std::uint8_t { kLeft, kFile, kDirectory };
    std::vector<std::uint8_t> kind(listing.entries.size(), kLeft);
    std::size_t files = 0, dirs = 0;
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        const platform::DirEntry& e = listing.entries[i];
        if (e.isDirectory)
            kind[i] = kDirectory, ++dirs;
        else if (platform::wildcardMatch(wildcard, e.name))
            kind[i] = kFile, ++files;
    }
    std::vector<TFileEntry> out;
    out.reserve(files + dirs + 1);
    for (std::uint8_t want : {kFile, kDirectory}) {
        if (want == kDirectory && !atRoot) out.push_back({"..", true});
        for (std::size_t i = 0; i < listing.entries.size(); ++i)
            if (kind[i] == want)
                out.push_back({std::move(listing.entries[i].name), want == kDirectory});
    }
    listing = {};  // its names are moved; the rest goes before the sort
    kind = {};
    const std::span<TFileEntry> all(out);
    sortRange(all.first(files));
    sortRange(all.subspan(out.size() - dirs));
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
