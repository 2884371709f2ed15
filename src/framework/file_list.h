// The list of a file dialog: the files that match its wildcard, then ".." and
// the directories, with host names shown in code page 437.
#pragma once
#include <string>
#include <vector>

#include "framework/list_viewer.h"
#include "platform/directory.h"

namespace framework {

// A list item moved into focus by the user (infoPtr: the TFileEntry), and an
// item chosen with a double click or Space (infoPtr: the list).
inline constexpr std::uint16_t cmFileFocused = 63;
inline constexpr std::uint16_t cmFileDoubleClicked = 64;

struct TFileEntry {
    std::string hostName;  // the bytes of the name on the host
    bool isDirectory = false;
    // The name in code page 437, made when it is shown: a folder may hold a
    // million names, and most read the same in both.
    std::string shownName() const;
};

// The entries of a listing in list order: files matching the wildcard (ignoring
// ASCII case), then ".." unless dir is the root, then every directory; files and
// directories each sorted ignoring case. The names are moved out of the listing.
std::vector<TFileEntry> fileListEntries(platform::DirListing listing, const std::string& wildcard,
                                        bool atRoot);

class TFileList : public TListViewer {
  public:
    TFileList(const TRect& bounds, TScrollBar* hScrollBar);

    void setEntries(std::vector<TFileEntry> entries);
    const std::vector<TFileEntry>& entries() const { return entries_; }
    const TFileEntry* focusedEntry() const;

    // Directories end in "/".
    std::string getText(int item, int maxLen) override;
    void focusItem(int item) override;
    void selectItem(int item) override;
    // A typed letter or digit moves to the next entry that starts with it.
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t flags, bool enable) override;
    // Tells the owner the focused entry (cmFileFocused), as a move of the user does.
    void tellFocused();

  private:
    std::vector<TFileEntry> entries_;
    bool filling_ = false;
};

}  // namespace framework
