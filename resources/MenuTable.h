#pragma once

#include "Ids.h"

#include <vector>

// Menu 100, the main window's menu bar, as plain data. Texts keep the "~" before the mnemonic
// letter; the widget layer turns it into what the toolkit shows.
enum class MenuItemKind {
    command,       // sends its id to the command handler
    submenu,       // only opens its items
    separator,     // a line, no id
    systemCommand, // served by the help window, not by the command handler
};

struct MenuItem {
    MenuItemKind kind;
    int id;           // 0 for a separator
    const char* text; // empty for a separator
    std::vector<MenuItem> items = {};
    bool helpMenu = false; // the menu bar's help menu
};

// The top-level submenus of menu 100, in order.
const std::vector<MenuItem>& mainMenu();

// Every item with this id, depth first in menu order (an id may stand at several places).
std::vector<const MenuItem*> findMenuItems(int id);
