#include "app/menus.h"

#include "commands/ids.h"
#include "framework/commands.h"
#include "platform/keys.h"

using namespace platform;
using namespace framework;
using namespace commands;

namespace app {

TMenu MakePilotMenu() {
    TMenu bar;
    bar.items = {
        subMenu(std::string{'~', kSystemMenuLetter, '~'}, hcSystemMenu,
                {menuItem("~A~bout...", cmAbout, kbNoKey, hcAbout)}),
        subMenu("~P~ilot", hcPilotMenu,
                {
                    menuItem("~O~pen", cmOpenPilot, kbF3, hcOpenPilot, "F3"),
                    menuItem("~S~ave", cmSavePilot, kbF2, hcSavePilot, "F2"),
                    menuItem("Save ~A~s", cmSavePilotAs, kbNoKey, hcSavePilotAs),
                    menuSeparator(),
                    menuItem("~D~OS", cmDosShell, kbNoKey, hcDosShell),
                    menuItem("E~x~it", cmQuit, altLetterCode('X'), hcExit, "Alt-X"),
                }),
        subMenu(
            "~E~dit", hcEditMenu,
            {
                menuItem("Pro~f~ile", cmEditProfile, altLetterCode('F'), hcEditProfile, "Alt-F"),
                menuItem("~M~edals", cmEditMedals, altLetterCode('M'), hcEditMedals, "Alt-M"),
                menuSeparator(),
                menuItem("~T~raining", cmEditTraining, altLetterCode('T'), hcEditTraining, "Alt-T"),
                menuItem("~H~istoric", cmEditHistoric, altLetterCode('H'), hcEditHistoric, "Alt-H"),
                menuSeparator(),
                subMenu(
                    "Tour of ~D~uty", hcTourMenu,
                    {
                        menuItem("~A~ccuracy", cmEditAccuracy, altLetterCode('A'), hcEditAccuracy,
                                 "Alt-A"),
                        menuItem("~V~ictories", cmEditVictories, altLetterCode('V'),
                                 hcEditVictories, "Alt-V"),
                        menuSeparator(),
                        menuItem("Tour ~1~: A New Ally", cmEditTour1, altDigitCode('1'),
                                 hcEditTour1, "Alt-1"),
                        menuItem("Tour ~2~: The Great Search", cmEditTour1 + 1, altDigitCode('2'),
                                 hcEditTour1 + 10, "Alt-2"),
                        menuItem("Tour ~3~: The Gathering Storm", cmEditTour1 + 2,
                                 altDigitCode('3'), hcEditTour1 + 20, "Alt-3"),
                        menuItem("Tour ~4~: Imperial Pursuit", cmEditTour1 + 3, altDigitCode('4'),
                                 hcEditTour1 + 30, "Alt-4"),
                        menuItem("Tour ~5~: B-Wing", cmEditTour1 + 4, altDigitCode('5'),
                                 hcEditTour5, "Alt-5"),
                        menuItem("Tour ~6~", cmEditTour1 + 5, altDigitCode('6'), hcEditTour5 + 10,
                                 "Alt-6"),
                        menuItem("Tour ~7~", cmEditTour1 + 6, altDigitCode('7'), hcEditTour5 + 20,
                                 "Alt-7"),
                        menuItem("Tour ~8~", cmEditTour8, altDigitCode('8'), hcEditTour8, "Alt-8"),
                    }),
                menuSeparator(),
                menuItem("Quick ~R~evive", cmQuickRevive, altLetterCode('R'), hcQuickRevive,
                         "Alt-R"),
            }),
        menuItem("~S~ummary", cmSummary, kbNoKey, hcSummary),
        subMenu("~W~indows", hcWindowsMenu,
                {
                    menuItem("~T~ile", cmTile, kbNoKey, hcTile),
                    menuItem("C~a~scade", cmCascade, kbNoKey, hcCascade),
                    menuSeparator(),
                    menuItem("~S~ize/Move", cmResize, kbCtrlF5, hcResize, "Ctrl+F5"),
                    menuItem("~Z~oom", cmZoom, kbF5, hcZoom, "F5"),
                    menuItem("~N~ext", cmNext, kbF6, hcNext, "F6"),
                    menuItem("~P~revious", cmPrev, kbShiftF6, hcPrev, "Shift+F6"),
                    menuItem("~C~lose", cmClose, kbAltF3, hcClose, "Alt+F3"),
                }),
    };
    return bar;
}

}  // namespace app
