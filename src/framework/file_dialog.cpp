/*
 * Lets the user pick a file by typing a name or by moving through a directory's listing. Typed
 * text goes through checkFileName, which sorts it into a kind; on a confirming command valid lets
 * only a file through and answers a directory or wildcard with a new listing. dir_, wildcard_ and
 * the list change together in showDirectory. The input line holds CP437 text while paths keep the
 * host's encoding, so chosenShown_ and chosenHost_ remember both forms of a name the dialog itself
 * put there.
 */
#include "framework/file_dialog.h"

#include <climits>
#include <string_view>

#include "framework/button.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/out_of_memory.h"
#include "framework/program.h"
#include "framework/scroll_bar.h"
#include "platform/cp437.h"
#include "platform/host_files.h"
#include "platform/host_path.h"
#ifdef _WIN32
#include "platform/utf16.h"
#endif

using namespace platform;

namespace framework {

namespace {

constexpr int kWidth = 56, kHeight = 18;
constexpr int kNameMax = 1024;
// True when a folder of the host takes no name this long: more than 255
// UTF-16 units on Windows, more than NAME_MAX bytes elsewhere.
bool tooLongName(std::string_view name) {
#ifdef _WIN32
    return platform::utf8ToUtf16(name).size() > 255;
#else
    return name.size() > NAME_MAX;
#endif
}
constexpr std::uint8_t kDirectoryLinePalette[] = {6};  // static text colour

// The directory line: the shown directory, its start cut away when it is too long.
class TDirectoryLine : public TView {
  public:
    // Keeps a pointer and no copy: the string must outlive the view, and a redraw shows its
    // current value.
    TDirectoryLine(const TRect& bounds, const std::string& dir) : TView(bounds), dir_(&dir) {}
    void draw(TDrawSurface& s) override {
        std::uint8_t attr = getColor(1);
        s.fill(0, 0, size.x, size.y, ' ', attr);
        std::string shown = hostTextToCp437(*dir_);
        // At width 50 a text of 60 characters becomes three dots and its last 47. Up to width 3
        // there is no room for dots and text, so the end is cut off instead.
        if (int(shown.size()) > size.x && size.x > 3)
            shown = "..." + shown.substr(shown.size() - std::size_t(size.x - 3));
        s.text(0, 0, shown, attr, size.x);
    }
    TPalette getPalette() const override { return kDirectoryLinePalette; }

  private:
    const std::string* dir_;
};

// The extension a name gets when none is typed: the wildcard's, unless that is a pattern.
std::string wildcardExtension(const std::string& wildcard) {
    std::string name = nameOf(wildcard);
    std::size_t dot = name.rfind('.');
    // A dot in first place starts a name, not an extension. "*.txt" gives ".txt", while "*" and
    // "*.*" give nothing.
    if (dot == std::string::npos || dot == 0) return {};
    std::string ext = name.substr(dot);
    return hasWildcards(ext) ? std::string() : ext;
}

bool hasExtension(const std::string& name) {
    // ".profile" has no extension by this rule, but "a." has one, so a closing dot keeps the
    // wildcard's extension from being added.
    std::size_t dot = name.rfind('.');
    return dot != std::string::npos && dot > 0;
}

std::string cp437ToHost(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Below 0x80 both encodings share the same bytes; the rest become UTF-8 sequences, so the
        // result can be longer than the text.
        if (c < 0x80)
            out += ch;
        else
            out += cp437ToUtf8(c);
    }
    return out;
}

// The length limit holds for each name in the path, not for the whole. Repeated separators give
// empty names, which pass. A null byte is refused because host calls would take the path to end
// there.
bool validComponents(const std::string& path) {
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t j = i;
        while (j < path.size() && !isPathSeparator(path[j], kHostPathStyle)) ++j;
        if (tooLongName(std::string_view(path).substr(i, j - i))) return false;
        i = j + 1;
    }
    return path.find('\0') == std::string::npos;
}

std::string quoted(const std::string& hostPath) {
    return "\"" + hostTextToCp437(hostPath) + "\"";
}

}  // namespace

// The order of the tests decides the kind. With dir "/home" and wildcard "*.txt", "notes" is first
// looked up as the directory "/home/notes"; if there is none, it becomes the file
// "/home/notes.txt".
TFileNameCheck checkFileName(const std::string& name, const std::string& dir,
                             const std::string& wildcard) {
    using Kind = TFileNameCheck::Kind;
    if (name.find_first_not_of(' ') == std::string::npos) return {Kind::Empty, {}, {}};
    std::string full = absolutePath(name, dir);
    // A closing separator asks for a directory: the whole path is then the parent and no last name
    // remains, so a missing one is never taken for a new file.
    bool endsInSlash = isPathSeparator(name.back(), kHostPathStyle);
    std::string last = endsInSlash ? std::string() : nameOf(full);
    std::string parent = endsInSlash ? full : directoryOf(full);
    // Wildcards are accepted in the last name alone, since one listing shows one directory.
    if (!validComponents(full) || hasWildcards(parent)) return {Kind::Invalid, full, {}};
    std::string parentOnHost = resolveCaseInsensitive(parent);
    if (hasWildcards(last)) {
        if (!isDirectory(parentOnHost)) return {Kind::MissingDirectory, parent, {}};
        return {Kind::Wildcard, parentOnHost, last};
    }
    // Tried before an extension is added, so a directory can be entered by its bare name.
    if (std::string onHost = resolveCaseInsensitive(full); endsInSlash || isDirectory(onHost)) {
        if (!isDirectory(onHost)) return {Kind::MissingDirectory, full, {}};
        return {Kind::Directory, onHost, {}};
    }
    if (!isDirectory(parentOnHost)) return {Kind::MissingDirectory, parent, {}};
    if (!hasExtension(last)) last += wildcardExtension(wildcard);
    // The added extension can push a name over the limit that it still met in validComponents.
    if (tooLongName(last)) return {Kind::Invalid, full, {}};
    std::string file = joinPath(parentOnHost, last);
    // The bare name was no directory, but the name with its extension may be one.
    if (isDirectory(resolveCaseInsensitive(file))) return {Kind::NameIsDirectory, file, {}};
    return {Kind::File, file, {}};
}

TFileDialog::TFileDialog(std::string aWildcard, std::string aTitle, std::string inputLabel,
                         std::uint16_t buttons, std::uint16_t historyId,
                         const DirectoryReader& reader)
    : TDialog(TRect(0, 0, kWidth, kHeight), std::move(aTitle)),
      reader_(reader),
      wildcard_(std::move(aWildcard)) {
    options |= ofCentered;
    // Inserted first because the history and the label are given a pointer to it; the scroll bar
    // comes before the list for the same reason.
    fileName = insert(std::make_unique<TInputLine>(TRect(3, 3, 41, 4), kNameMax));
    showName(wildcard_);
    insert(std::make_unique<THistory>(TRect(41, 3, 44, 4), fileName, historyId));
    insert(std::make_unique<TLabel>(TRect(2, 2, 4 + hotTextLength(inputLabel), 3),
                                    std::move(inputLabel), fileName));
    auto* bar = insert(std::make_unique<TScrollBar>(TRect(3, 14, 44, 15)));
    fileList = insert(std::make_unique<TFileList>(TRect(3, 6, 44, 14), bar));
    insert(std::make_unique<TLabel>(TRect(2, 5, 10, 6), "~F~iles", fileList));
    int y = 3;
    bool first = true;
    // The first button made is the default, which is Cancel when neither flag is set. Each is 2
    // rows high with a gap of 1, so with both flags they start at rows 3, 6 and 9.
    auto button = [&](const char* text, std::uint16_t command) {
        insert(std::make_unique<TButton>(TRect(45, y, 55, y + 2), text, command,
                                         first ? bfDefault : bfNormal));
        first = false;
        y += 3;
    };
    if (buttons & fdOpenButton) button("~O~pen", cmOK);
    if (buttons & fdOKButton) button("~O~K", cmOK);
    button("~C~ancel", cmCancel);
    // dir_ is still empty here; the line shows the path once showDirectory has set it.
    insert(std::make_unique<TDirectoryLine>(TRect(3, 16, 53, 17), dir_));
    // A big folder takes a while to read: meanwhile the screen shows what
    // lies under the dialog rather than nothing, as at start.
    if (TProgram* app = TProgram::application) app->flushScreen();
    showDirectory(currentDirectory(), wildcard_);
    selectNext(false);
}

bool TFileDialog::showDirectory(const std::string& path, const std::string& pattern) {
    DirListing listing = reader_.list(path);
    readStatus_ = listing.status;
    // A new directory that cannot be read leaves the old path, pattern and list in place, with the
    // reason in readStatus_. The first call, with dir_ still empty, and a re-read of the shown
    // directory go on and show the failed listing as empty.
    if (!listing.ok() && !dir_.empty() && path != dir_) return false;
    dir_ = path;
    wildcard_ = pattern;
    // Taken now, because listing is moved from below.
    const bool ok = listing.ok();
    if (!ok) listing.entries.clear();
    const bool isRoot = !path.empty() && rootLength(path, kHostPathStyle) == path.size();
    fileList->setEntries(fileListEntries(std::move(listing), wildcard_, isRoot));
    drawView();
    return ok;
}

bool TFileDialog::setDirectory(const std::string& path) {
    // A relative path counts from the directory shown, not from the process's current one.
    return showDirectory(absolutePath(path, dir_), wildcard_);
}

// CP437 lacks many characters a host name can have, so the exact name is kept beside the shown one
// for typedHostName.
void TFileDialog::showName(const std::string& hostName) {
    chosenShown_ = hostTextToCp437(hostName);
    chosenHost_ = hostName;
    fileName->setText(chosenShown_);
}

std::string TFileDialog::typedHostName() const {
    const std::string& text = fileName->text();
    // While the text is unchanged the exact host name is used; after an edit it can only be
    // converted back from CP437.
    if (!chosenShown_.empty() && text == chosenShown_) return chosenHost_;
    return cp437ToHost(text);
}

// Judges the input line afresh instead of keeping an answer from valid, so it depends on the line,
// dir_ and wildcard_ as they are at the call.
std::string TFileDialog::getFileName() const {
    TFileNameCheck check = checkFileName(typedHostName(), dir_, wildcard_);
    if (check.kind == TFileNameCheck::Kind::File ||
        check.kind == TFileNameCheck::Kind::NameIsDirectory)
        return check.path;
    // Not a file name: the best full path that can be made of it.
    std::string full = absolutePath(typedHostName(), dir_);
    std::string last = nameOf(full);
    if (!hasExtension(last)) full += wildcardExtension(wildcard_);
    return full;
}

void TFileDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    if (event.what != evBroadcast) return;
    if (event.message.command == cmFileFocused && event.message.infoPtr) {
        const auto* entry = static_cast<const TFileEntry*>(event.message.infoPtr);
        const char sep = preferredSeparator(kHostPathStyle);
        // The added separator makes checkFileName take the entry for a directory. Both forms get
        // it, so that they still name the same entry.
        chosenShown_ = entry->isDirectory ? entry->shownName() + sep : entry->shownName();
        chosenHost_ = entry->isDirectory ? entry->hostName + sep : entry->hostName;
        fileName->setText(chosenShown_);
        clearEvent(event);
    } else if (event.message.command == cmFileDoubleClicked) {
        // Queued as the command the Open and OK buttons send, so a double click is handled like a
        // press of one of them.
        putEvent(TEvent::command(cmOK));
        clearEvent(event);
    }
}

void TFileDialog::refuse(const std::string& text) {
    messageBox(text, mfError | mfOKButton);
    if (fileName->getState(sfSelected)) fileName->selectAll(true);
}

bool TFileDialog::valid(std::uint16_t command) {
    // These commands do not choose a file, so the typed name is not judged: Cancel has to work
    // whatever the line holds.
    if (command == cmValid || command == cmCancel || command == cmReleasedFocus)
        return TDialog::valid(command);
    using Kind = TFileNameCheck::Kind;
    TFileNameCheck check = checkFileName(typedHostName(), dir_, wildcard_);
    auto show = [&](const std::string& path, const std::string& pattern) {
        if (!showDirectory(path, pattern)) {
            refuse("Cannot read the directory " + quoted(path) + ": " + readStatus_.reason + ".");
            return;
        }
        // Forgets the name pair of the old directory, so that equal text in the new one cannot
        // bring back the old host name.
        chosenShown_.clear();
        if (fileList->getState(sfFocused)) {
            // Working in the list: Enter goes on with the entry it highlights.
            fileList->tellFocused();
        } else {
            showName(wildcard_);
            if (fileName->getState(sfSelected)) fileName->selectAll(true);
        }
    };
    switch (check.kind) {
        case Kind::Empty:
            refuse("Type a file name, or choose one from the list.");
            return false;
        case Kind::Invalid:
            refuse("Invalid file name " + quoted(check.path) + ".");
            return false;
        case Kind::MissingDirectory:
            refuse("The directory " + quoted(check.path) + " does not exist.");
            return false;
        case Kind::NameIsDirectory:
            refuse(quoted(check.path) + " is a directory, not a file.");
            return false;
        case Kind::Wildcard:
            // The new listing is the whole answer to the command, so the dialog stays open even
            // when it could be read.
            show(check.path, check.wildcard);
            return false;
        case Kind::Directory:
            show(check.path, wildcard_);
            return false;
        case Kind::File:
            break;
    }
    // The controls are asked only after the name has passed, so a refused name is not recorded in
    // the history.
    return TDialog::valid(command);
}

// An empty result covers three cases: the dialog could not be built, validView turned it down, or
// the user cancelled.
std::optional<std::string> chooseFileName(TProgram& app, const TFileRequest& request) {
    const auto dialog = reportShortage(
        app,
        [&] {
            return std::make_unique<TFileDialog>(request.wildcard, request.title,
                                                 request.inputLabel, request.options,
                                                 request.historyId);
        },
        nullptr);
    if (!dialog || !app.validView(dialog.get())) return std::nullopt;
    dialog->helpCtx = request.helpCtx;
    if (app.execView(dialog.get()) == cmCancel) return std::nullopt;
    // The dialog must still exist after its modal run, because the name is worked out from its
    // input line and directory.
    return dialog->getFileName();
}

}  // namespace framework
