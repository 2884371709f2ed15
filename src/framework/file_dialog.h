// The file dialog: a name line with a history, the files of the shown directory
// that match the wildcard and its directories, the directory line, and buttons.
// Choosing or typing a directory (or a new wildcard) shows it; a file name ends
// the dialog, and getFileName gives it as a full host path.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/dialog.h"
#include "framework/file_list.h"
#include "platform/directory.h"

namespace framework {

class TInputLine;

// Button sets; Cancel is always there, the first button is the default.
enum : std::uint16_t {
    fdOKButton = 0x0001,    // "~O~K"
    fdOpenButton = 0x0002,  // "~O~pen"
};

// What a typed name stands for, relative to the shown directory.
struct TFileNameCheck {
    enum class Kind {
        Empty,             // nothing typed
        Invalid,           // not usable as a host name
        Wildcard,          // a directory and a new wildcard to show
        Directory,         // an existing directory to show
        MissingDirectory,  // its directory does not exist
        NameIsDirectory,   // the name, with the extension added, is a directory
        File,              // a file name (the file need not exist)
    };
    Kind kind = Kind::Empty;
    std::string path;      // full host path: the file, the directory to show, or the missing one
    std::string wildcard;  // for Wildcard
};

// hostName: the typed name as host bytes. Relative names are taken in dir; the
// extension of the wildcard is added to a name typed without one; directories
// are matched ignoring ASCII case.
TFileNameCheck checkFileName(const std::string& hostName, const std::string& dir,
                             const std::string& wildcard);

class TFileDialog : public TDialog {
  public:
    TFileDialog(std::string wildcard, std::string title, std::string inputLabel,
                std::uint16_t buttons, std::uint16_t historyId,
                const platform::DirectoryReader& reader = platform::hostDirectoryReader());

    TInputLine* fileName = nullptr;
    TFileList* fileList = nullptr;

    // The typed name as a full host path in the shown directory, with the
    // wildcard's extension when none was typed.
    std::string getFileName() const;
    // Shows a directory; false (the old one still shown) when it cannot be read.
    bool setDirectory(const std::string& path);
    const std::string& directory() const { return dir_; }
    const std::string& wildcard() const { return wildcard_; }

    void handleEvent(TEvent& event) override;
    // Ending with a file name is allowed; a directory or wildcard is shown
    // instead, and an unusable name refused with a message.
    bool valid(std::uint16_t command) override;

  private:
    std::string typedHostName() const;
    // Puts a host name into the name line in CP437; while the line shows it
    // unchanged, the name's own bytes are used.
    void showName(const std::string& hostName);
    void refuse(const std::string& message);
    bool showDirectory(const std::string& path, const std::string& wildcard);

    const platform::DirectoryReader& reader_;
    std::string wildcard_;
    std::string dir_;
    platform::IoStatus readStatus_;
    // The entry last put into the name line from the list: its host bytes are
    // used while the line still shows exactly its name.
    std::string chosenShown_, chosenHost_;
};

// What a file dialog run by chooseFileName asks for.
struct TFileRequest {
    std::string wildcard;
    std::string title;
    std::string inputLabel;
    std::uint16_t options = 0;
    std::uint16_t historyId = 0;
    std::uint16_t helpCtx = 0;
};

class TProgram;
// Runs a file dialog: the full name chosen, or nothing when it was cancelled
// or could not be built or validated (low memory is reported).
std::optional<std::string> chooseFileName(TProgram& app, const TFileRequest& request);

}  // namespace framework
