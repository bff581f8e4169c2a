/*
 * Builds the program's main menu as one tree of MenuItem values, once, and finds items in it by
 * command id. Small helpers make command, submenu and separator items. buildMainMenu assembles the
 * menu bar in display order, and mainMenu keeps the result in a function-local static.
 * findMenuItems walks that static tree depth first. It returns pointers into the tree, which stay
 * valid for the rest of the program because the tree is never rebuilt. One id may appear in
 * several places, so a lookup can return more than one item.
 */
#include "MenuTable.h"

#include <utility>

namespace {

// A command item with no children; its items list stays empty.
MenuItem item(int id, const char* text) {
    return {MenuItemKind::command, id, text};
}

MenuItem submenu(int id, const char* text, std::vector<MenuItem> items) {
    return {MenuItemKind::submenu, id, text, std::move(items)};
}

// Separators carry id 0, and collect skips them, so a search for id 0 never returns a separator.
MenuItem separator() {
    return {MenuItemKind::separator, 0, ""};
}

// Scale modes 1, 8 and 9 stand in more than one scale menu. For example,
// findMenuItems(scaleModeCommand(9)) finds three "Blues" items: major, dominant and minor.
std::vector<MenuItem> buildMainMenu() {
    // The major, dominant and minor scale menus share items: the same scale stands in each.
    std::vector<MenuItem> scales = {
        submenu(majorScalesMenuId, "~Major Scales",
                {
                    item(scaleModeCommand(0), "~Major"),
                    item(scaleModeCommand(1), "Major ~pentatonic"),
                    item(scaleModeCommand(2), "~Lydian"),
                    item(scaleModeCommand(3), "~Bebop (major)"),
                    item(scaleModeCommand(4), "~Harmonic Major"),
                    item(scaleModeCommand(5), "Lydian Augmented"),
                    item(scaleModeCommand(6), "~Augmented"),
                    item(scaleModeCommand(7), "~6th mode of harmonic minor"),
                    item(scaleModeCommand(8), "~Diminished"),
                    item(scaleModeCommand(9), "Bl~ues"),
                }),
        submenu(dominantScalesMenuId, "~Dominant 7th Scales",
                {
                    item(scaleModeCommand(10), "~Dominant 7th"),
                    item(scaleModeCommand(1), "Major ~pentatonic"),
                    item(scaleModeCommand(11), "~Bebop (dominant)"),
                    item(scaleModeCommand(12), "Spanish or Jewish"),
                    item(scaleModeCommand(13), "~Lydian (dominant)"),
                    item(scaleModeCommand(14), "~Hindu"),
                    item(scaleModeCommand(15), "~Whole tone"),
                    item(scaleModeCommand(8), "~Diminished"),
                    item(scaleModeCommand(16), "Diminished whole ~tone"),
                    item(scaleModeCommand(9), "Bl~ues"),
                }),
        submenu(minorScalesMenuId, "M~inor Scales",
                {
                    item(scaleModeCommand(17), "Minor (~dorian)"),
                    item(scaleModeCommand(18), "Minor ~Pentatonic"),
                    item(scaleModeCommand(19), "~Bebop (minor)"),
                    item(scaleModeCommand(20), "~Melodic minor"),
                    item(scaleModeCommand(21), "Bebop (minor) #2"),
                    item(scaleModeCommand(9), "Bl~ues"),
                    item(scaleModeCommand(22), "~Harmonic minor"),
                    item(scaleModeCommand(23), "~Diminished half-step"),
                    item(scaleModeCommand(24), "~Phrygian"),
                    item(scaleModeCommand(25), "~Natural minor"),
                }),
        submenu(halfDiminishedScalesMenuId, "~Half diminished",
                {
                    item(scaleModeCommand(26), "~Locrian #1"),
                    item(scaleModeCommand(27), "Locrian #~2"),
                    item(scaleModeCommand(28), "~Bebop"),
                }),
        submenu(diminishedScalesMenuId, "~Diminished",
                {item(scaleModeCommand(29), "~Diminished 8 tone")}),
        item(scaleModeCommand(30), "~Chromatic"),
    };

    // Help index and general help are systemCommand items, while using help and product
    // information are plain commands.
    MenuItem help = submenu(helpMenuId, "~Help",
                            {{MenuItemKind::systemCommand, helpIndexCommand, "Help ~index"},
                             {MenuItemKind::systemCommand, generalHelpCommand, "~General help"},
                             item(usingHelpCommand, "~Using help"),
                             separator(),
                             item(productInfoCommand, "~Product information")});
    // The helpers take no flag, so the help submenu is marked after it is built.
    help.helpMenu = true;

    // noteRangeCommand stands both under Difficulty > Intervals and under Options, so looking up
    // its id returns two items. The scales vector is moved into the Intervals > Scale submenu and
    // is not used after this.
    return {
        submenu(fileMenuId, "~File",
                {item(openCommand, "~Open..."), item(saveCommand, "~Save"),
                 item(saveAsCommand, "Save ~as...")}),
        submenu(modeMenuId, "~Mode",
                {item(scalesMode, "~Scales"), item(chordsMode, "~Chords"),
                 item(intervalsMode, "~Intervals")}),
        submenu(difficultyMenuId, "~Difficulty",
                {submenu(scaleNotesMenuId, "~Scales",
                         {item(threeNotesCommand, "~3 Notes"), item(fiveNotesCommand, "~5 Notes"),
                          item(sevenNotesCommand, "~7 Notes"), item(octaveCommand, "~Octave")}),
                 submenu(chordsMenuId, "~Chords",
                         {
                             item(threeTonesCommand, "~Three tone"),
                             item(fourTonesCommand, "Fou~r tone"),
                             item(fiveTonesCommand, "Fi~ve tone"),
                             separator(),
                             item(noInversionCommand, "~No inversion"),
                             item(firstInversionCommand, "~First inversion"),
                             item(secondInversionCommand, "~Second inversion"),
                             item(randomInversionCommand, "Ran~dom"),
                             separator(),
                             item(harmonicChordsCommand, "~Harmonic"),
                             item(arpeggioChordsCommand, "~Arpeggioed"),
                         }),
                 submenu(intervalsMenuId, "~Intervals",
                         {item(noteRangeCommand, "Interval si~ze..."),
                          item(harmonicIntervalsCommand, "~Harmonic intervals"),
                          submenu(scaleMenuId, "~Scale", std::move(scales))}),
                 item(tempoCommand, "~Tempo...")}),
        submenu(optionsMenuId, "~Options",
                {item(instrumentCommand, "~Instrument..."),
                 item(noteRangeCommand, "~Note range..."), separator(),
                 item(ascendingCommand, "~Ascending"), item(descendingCommand, "~Descending")}),
        std::move(help),
    };
}

// Preorder walk: a submenu is reported before its children, and every entry is recursed into,
// including commands whose item lists are empty.
void collect(const std::vector<MenuItem>& items, int id, std::vector<const MenuItem*>& found) {
    for (const MenuItem& entry : items) {
        if (entry.kind != MenuItemKind::separator && entry.id == id) {
            found.push_back(&entry);
        }
        collect(entry.items, id, found);
    }
}

} // namespace

// The static is built on the first call; C++ guarantees that this happens once even when threads
// call it together.
const std::vector<MenuItem>& mainMenu() {
    static const std::vector<MenuItem> menu = buildMainMenu();
    return menu;
}

// The result is empty when no item carries the id.
std::vector<const MenuItem*> findMenuItems(int id) {
    std::vector<const MenuItem*> found;
    collect(mainMenu(), id, found);
    return found;
}
