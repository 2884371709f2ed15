/*
 * Builds the About dialog and shows it from the application. ShowAbout hands over the builder
 * itself, not a finished dialog, so the views are not yet made when executeBuiltDialog is called.
 * Each text has as many lines as its view has rows, so a line added to one means moving the views
 * below it.
 */
#include "app/about_box.h"

#include "app/pilot_app.h"
#include "commands/ids.h"
#include "framework/button.h"
#include "framework/out_of_memory.h"
#include "framework/static_text.h"
#include "widgets/attr_text.h"

using namespace framework;
using namespace widgets;
using namespace commands;
using namespace pilot;

namespace app {

namespace {

// As long as its views are wide, columns 2 to 34.
const std::string kRule(32, '\xC4');

constexpr const char* kTagLine =
    "\x03"
    "Pilot file editor for X-Wing";
constexpr const char* kWhatItDoes =
    "\x03"
    "Views and changes every value\r"
    "\x03"
    "of a .PLT pilot: rank, medals,\r"
    "\x03"
    "tours, scores, kills.";
// The \x03 is a literal of its own because a hex escape takes every hex digit that follows: joined
// to "files" it would begin \x03f.
constexpr const char* kNotice =
    "\x03"
    "Keep a copy of your pilot\r"
    "\x03"
    "files before you edit them:\r"
    "\x03"
    "Quick Revive saves at once.\r"
    "\x03"
    "No warranty; use with care.";

}  // namespace

std::unique_ptr<TDialog> MakeAboutDialog() {
    auto d = std::make_unique<TDialog>(TRect(22, 3, 58, 20), "About TALVEN");
    d->options |= ofCentered;
    d->helpCtx = hcAbout;
    d->insert(std::make_unique<TAttrText>(TRect(10, 2, 26, 3), "\x03TALVEN 3.0", 0x79));
    d->insert(std::make_unique<TAttrText>(TRect(2, 3, 34, 4), kTagLine, 0x7E));
    d->insert(std::make_unique<TAttrText>(TRect(2, 5, 34, 8), kWhatItDoes, 0x07));
    d->insert(std::make_unique<TAttrText>(TRect(2, 8, 34, 12), kNotice, 0x0A));
    d->insert(std::make_unique<TStaticText>(TRect(2, 4, 34, 5), kRule));
    d->insert(std::make_unique<TStaticText>(TRect(2, 12, 34, 13), kRule));
    d->insert(std::make_unique<TButton>(TRect(12, 14, 24, 16), "~O~k", cmOK, bfDefault));
    d->selectNext(false);
    return d;
}

void TPilotApp::ShowAbout() {
    executeBuiltDialog(*this, MakeAboutDialog);
}

}  // namespace app
