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

// A listing entry for sorting by its name with ASCII letters folded to lower
// case: the first sixteen folded bytes as two big-endian numbers decide most
// comparisons without looking at the name again.
struct SortKey {
    std::uint64_t head[2] = {0, 0};
    const platform::DirEntry* entry;

    explicit SortKey(const platform::DirEntry& e) : entry(&e) {
        for (std::size_t i = 0; i < std::min<std::size_t>(e.name.size(), 16); ++i)
            head[i / 8] |= std::uint64_t(std::uint8_t(foldAscii(e.name[i]))) << (56 - 8 * (i % 8));
    }
    // Bytes compared unsigned, a shorter name first, as the folded names compare.
    // Names hold no NUL, so equal heads of names that fit in them mean equal names.
    friend bool operator<(const SortKey& a, const SortKey& b) {
        if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
        const std::string &x = a.entry->name, &y = b.entry->name;
        return std::lexicographical_compare(
            x.begin() + long(std::min<std::size_t>(x.size(), 16)), x.end(),
            y.begin() + long(std::min<std::size_t>(y.size(), 16)), y.end(),
            [](char p, char q) { return std::uint8_t(foldAscii(p)) < std::uint8_t(foldAscii(q)); });
    }
};

void appendSorted(std::vector<SortKey>& keys, std::vector<TFileEntry>& out) {
    // Names alike but for case keep the order that sorting the folded names gives.
    std::sort(keys.begin(), keys.end());
    for (const SortKey& k : keys)
        out.push_back(
            {k.entry->name, platform::hostTextToCp437(k.entry->name), k.entry->isDirectory});
}

}  // namespace

std::vector<TFileEntry> fileListEntries(const platform::DirListing& listing,
                                        const std::string& wildcard, bool atRoot) {
    // Each name is folded once, not at every comparison: a folder may hold many.
    std::vector<SortKey> files, dirs;
    for (const platform::DirEntry& e : listing.entries) {
        if (e.isDirectory)
            dirs.emplace_back(e);
        else if (platform::wildcardMatch(wildcard, e.name))
            files.emplace_back(e);
    }
    std::vector<TFileEntry> out;
    out.reserve(files.size() + dirs.size() + 1);
    appendSorted(files, out);
    if (!atRoot) out.push_back({"..", "..", true});
    appendSorted(dirs, out);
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
    return e.isDirectory ? e.shownName + preferredSeparator(kHostPathStyle) : e.shownName;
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
        const std::string& name = entries_[std::size_t(i)].shownName;
        if (!name.empty() && upperAscii(name[0]) == c) {
            focusItem(i);
            break;
        }
    }
    // Letters stay in the list rather than pressing a button of the same letter.
    clearEvent(event);
}

}  // namespace framework
