#include "MenuTable.h"

#include <utility>

namespace {

MenuItem item(int id, const char* text) {
    return {MenuItemKind::command, id, text};
}

MenuItem submenu(int id, const char* text, std::vector<MenuItem> items) {
    return {MenuItemKind::submenu, id, text, std::move(items)};
}

MenuItem separator() {
    return {MenuItemKind::separator, 0, ""};
}

std::vector<MenuItem> buildMainMenu() {
    // The major, dominant and minor scale menus share items: the same scale stands in each.
    std::vector<MenuItem> scales = {
        submenu(2042, "~Major Scales",
                {item(2047, "~Major"), item(2048, "Major ~pentatonic"), item(2049, "~Lydian"),
                 item(2050, "~Bebop (major)"), item(2051, "~Harmonic Major"),
                 item(2052, "Lydian Augmented"), item(2053, "~Augmented"),
                 item(2054, "~6th mode of harmonic minor"), item(2055, "~Diminished"),
                 item(2056, "Bl~ues")}),
        submenu(2043, "~Dominant 7th Scales",
                {item(2057, "~Dominant 7th"), item(2048, "Major ~pentatonic"),
                 item(2058, "~Bebop (dominant)"), item(2059, "Spanish or Jewish"),
                 item(2060, "~Lydian (dominant)"), item(2061, "~Hindu"), item(2062, "~Whole tone"),
                 item(2055, "~Diminished"), item(2063, "Diminished whole ~tone"),
                 item(2056, "Bl~ues")}),
        submenu(2044, "M~inor Scales",
                {item(2064, "Minor (~dorian)"), item(2065, "Minor ~Pentatonic"),
                 item(2066, "~Bebop (minor)"), item(2067, "~Melodic minor"),
                 item(2068, "Bebop (minor) #2"), item(2056, "Bl~ues"),
                 item(2069, "~Harmonic minor"), item(2070, "~Diminished half-step"),
                 item(2071, "~Phrygian"), item(2072, "~Natural minor")}),
        submenu(2045, "~Half diminished",
                {item(2073, "~Locrian #1"), item(2074, "Locrian #~2"), item(2075, "~Bebop")}),
        submenu(2046, "~Diminished", {item(2076, "~Diminished 8 tone")}),
        item(2077, "~Chromatic"),
    };

    MenuItem help = submenu(helpMenuId, "~Help",
                            {{MenuItemKind::systemCommand, helpIndexCommand, "Help ~index"},
                             {MenuItemKind::systemCommand, generalHelpCommand, "~General help"},
                             item(2035, "~Using help"),
                             separator(),
                             item(2037, "~Product information")});
    help.helpMenu = true;

    return {
        submenu(2022, "~File",
                {item(2023, "~Open..."), item(2024, "~Save"), item(2025, "Save ~as...")}),
        submenu(2082, "~Mode",
                {item(2087, "~Scales"), item(2097, "~Chords"), item(2107, "~Intervals")}),
        submenu(
            2127, "~Difficulty",
            {submenu(2167, "~Scales",
                     {item(2170, "~3 Notes"), item(2172, "~5 Notes"), item(2174, "~7 Notes"),
                      item(2180, "~Octave")}),
             submenu(2147, "~Chords",
                     {item(2148, "~Three tone"), item(2149, "Fou~r tone"), item(2150, "Fi~ve tone"),
                      separator(), item(2151, "~No inversion"), item(2152, "~First inversion"),
                      item(2153, "~Second inversion"), item(2154, "Ran~dom"), separator(),
                      item(2200, "~Harmonic"), item(2201, "~Arpeggioed")}),
             submenu(2157, "~Intervals",
                     {item(2038, "Interval si~ze..."), item(2040, "~Harmonic intervals"),
                      submenu(2041, "~Scale", std::move(scales))}),
             item(2039, "~Tempo...")}),
        submenu(2027, "~Options",
                {item(2021, "~Instrument..."), item(2038, "~Note range..."), separator(),
                 item(2030, "~Ascending"), item(2031, "~Descending")}),
        std::move(help),
    };
}

void collect(const std::vector<MenuItem>& items, int id, std::vector<const MenuItem*>& found) {
    for (const MenuItem& entry : items) {
        if (entry.kind != MenuItemKind::separator && entry.id == id) {
            found.push_back(&entry);
        }
        collect(entry.items, id, found);
    }
}

} // namespace

const std::vector<MenuItem>& mainMenu() {
    static const std::vector<MenuItem> menu = buildMainMenu();
    return menu;
}

std::vector<const MenuItem*> findMenuItems(int id) {
    std::vector<const MenuItem*> found;
    collect(mainMenu(), id, found);
    return found;
}
