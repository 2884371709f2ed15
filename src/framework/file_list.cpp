#include "framework/file_list.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/hot_key.h"
#include "platform/cp437.h"

using namespace platform;

namespace framework {

namespace {

bool lessIgnoringCase(const TFileEntry& a, const TFileEntry& b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : int(c); };
    return std::lexicographical_compare(
        a.hostName.begin(), a.hostName.end(), b.hostName.begin(), b.hostName.end(),
        [&](char x, char y) { return lower((unsigned char)x) < lower((unsigned char)y); });
}

}  // namespace

std::vector<TFileEntry> fileListEntries(const platform::DirListing& listing,
                                        const std::string& wildcard, bool atRoot) {
    std::vector<TFileEntry> files, dirs;
    for (const auto& e : listing.entries) {
        TFileEntry entry{e.name, platform::hostNameToCp437(e.name), e.isDirectory};
        if (e.isDirectory)
            dirs.push_back(std::move(entry));
        else if (platform::wildcardMatch(wildcard, e.name))
            files.push_back(std::move(entry));
    }
    std::sort(files.begin(), files.end(), lessIgnoringCase);
    std::sort(dirs.begin(), dirs.end(), lessIgnoringCase);
    if (!atRoot) files.push_back({"..", "..", true});
    files.insert(files.end(), std::make_move_iterator(dirs.begin()),
                 std::make_move_iterator(dirs.end()));
    return files;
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
    return e.isDirectory ? e.shownName + "/" : e.shownName;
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
