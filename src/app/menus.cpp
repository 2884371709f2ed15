/*
 * Builds the menu bar from the command table. ItemsAt picks the rows for one place in table order,
 * and MakePilotMenu wraps them in submenus, so a command's position follows from its row while the
 * submenu titles and their order are fixed here.
 */
#include "app/menus.h"

#include "app/command_table.h"
#include "commands/ids.h"
#include "framework/commands.h"
#include "platform/keys.h"

using namespace platform;
using namespace framework;
using namespace commands;

namespace app {

namespace {

// The items of the table's commands that stand at place, in the table's order.
std::vector<TMenuItem> ItemsAt(TMenuPlace place) {
    std::vector<TMenuItem> items;
    for (const TCommandInfo& c : CommandTable()) {
        if (c.place != place) continue;
        // The separator belongs to the row below it, so it goes in before that row's item.
        if (c.separatorBefore) items.push_back(menuSeparator());
        items.push_back(menuItem(std::string(c.menuText), c.command, c.hotKey, c.helpCtx,
                                 std::string(c.keyText)));
    }
    return items;
}

}  // namespace

TMenu MakePilotMenu() {
    std::vector<TMenuItem> edit = ItemsAt(TMenuPlace::Edit);
    edit.push_back(menuSeparator());
    edit.push_back(subMenu("Tour of ~D~uty", hcTourMenu, ItemsAt(TMenuPlace::Tours)));
    edit.push_back(menuSeparator());
    // The temporary vector lives until the loop ends, so its items can be moved out.
    for (TMenuItem& item : ItemsAt(TMenuPlace::Revive)) edit.push_back(std::move(item));

    TMenu bar;
    bar.items = {
        subMenu(std::string{'~', kSystemMenuLetter, '~'}, hcSystemMenu,
                ItemsAt(TMenuPlace::System)),
        subMenu("~P~ilot", hcPilotMenu, ItemsAt(TMenuPlace::Pilot)),
        subMenu("~E~dit", hcEditMenu, std::move(edit)),
    };
    // These commands stand directly on the bar, between Edit and Windows, so Windows has to be
    // added after them.
    for (TMenuItem& item : ItemsAt(TMenuPlace::Bar)) bar.items.push_back(std::move(item));
    bar.items.push_back(subMenu("~W~indows", hcWindowsMenu, ItemsAt(TMenuPlace::Windows)));
    return bar;
}

}  // namespace app
