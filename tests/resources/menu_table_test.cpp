/*
 * Checks the menu tree from mainMenu() against menu 100 and against the rules other code relies
 * on. The helper outline() renders the tree as indented text in the same form as expectedMenu, so
 * the whole layout is compared in one string. The other tests walk the tree with an explicit stack
 * of item lists. They check which items may hold children, that there is one help menu, which ids
 * stand at more than one place, and that every id a setter forms as a base plus a value is found
 * by findMenuItems.
 */
#include "MenuTable.h"

#include "Ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Menu 100 as the user reads it: one line per item, two blanks per level.
constexpr const char* expectedMenu = R"(
2022 ~File [submenu]
  2023 ~Open...
  2024 ~Save
  2025 Save ~as...
2082 ~Mode [submenu]
  2087 ~Scales
  2097 ~Chords
  2107 ~Intervals
2127 ~Difficulty [submenu]
  2167 ~Scales [submenu]
    2170 ~3 Notes
    2172 ~5 Notes
    2174 ~7 Notes
    2180 ~Octave
  2147 ~Chords [submenu]
    2148 ~Three tone
    2149 Fou~r tone
    2150 Fi~ve tone
    ----
    2151 ~No inversion
    2152 ~First inversion
    2153 ~Second inversion
    2154 Ran~dom
    ----
    2200 ~Harmonic
    2201 ~Arpeggioed
  2157 ~Intervals [submenu]
    2038 Interval si~ze...
    2040 ~Harmonic intervals
    2041 ~Scale [submenu]
      2042 ~Major Scales [submenu]
        2047 ~Major
        2048 Major ~pentatonic
        2049 ~Lydian
        2050 ~Bebop (major)
        2051 ~Harmonic Major
        2052 Lydian Augmented
        2053 ~Augmented
        2054 ~6th mode of harmonic minor
        2055 ~Diminished
        2056 Bl~ues
      2043 ~Dominant 7th Scales [submenu]
        2057 ~Dominant 7th
        2048 Major ~pentatonic
        2058 ~Bebop (dominant)
        2059 Spanish or Jewish
        2060 ~Lydian (dominant)
        2061 ~Hindu
        2062 ~Whole tone
        2055 ~Diminished
        2063 Diminished whole ~tone
        2056 Bl~ues
      2044 M~inor Scales [submenu]
        2064 Minor (~dorian)
        2065 Minor ~Pentatonic
        2066 ~Bebop (minor)
        2067 ~Melodic minor
        2068 Bebop (minor) #2
        2056 Bl~ues
        2069 ~Harmonic minor
        2070 ~Diminished half-step
        2071 ~Phrygian
        2072 ~Natural minor
      2045 ~Half diminished [submenu]
        2073 ~Locrian #1
        2074 Locrian #~2
        2075 ~Bebop
      2046 ~Diminished [submenu]
        2076 ~Diminished 8 tone
      2077 ~Chromatic
  2039 ~Tempo...
2027 ~Options [submenu]
  2021 ~Instrument...
  2038 ~Note range...
  ----
  2030 ~Ascending
  2031 ~Descending
2032 ~Help [submenu, help]
  32787 Help ~index [system]
  32788 ~General help [system]
  2035 ~Using help
  ----
  2037 ~Product information
)";

// Writes the items in preorder: each item's line comes first, then its children one level deeper,
// indented two blanks per level (depth 2 gives four blanks, as in "    2170 ~3 Notes").
void outline(const std::vector<MenuItem>& items, int depth, std::string& out) {
    for (const MenuItem& item : items) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        switch (item.kind) {
        case MenuItemKind::separator:
            out += "----\n";
            // A separator has neither an id nor a text, and continue skips the recursion as well;
            // the next test requires separators to hold no items.
            continue;
        case MenuItemKind::submenu:
            out += std::to_string(item.id) + " " + item.text +
                   (item.helpMenu ? " [submenu, help]" : " [submenu]") + "\n";
            break;
        case MenuItemKind::systemCommand:
            out += std::to_string(item.id) + " " + item.text + " [system]\n";
            break;
        case MenuItemKind::command:
            out += std::to_string(item.id) + " " + item.text + "\n";
            break;
        }
        // Commands recurse too, but they have no items (checked below), so nothing is added for
        // them.
        outline(item.items, depth + 1, out);
    }
}

TEST(MenuTable, MirrorsMenu100) {
    std::string out;
    outline(mainMenu(), 0, out);
    // The raw literal starts with a newline right after R"(, so the output gets a leading "\n" to
    // match.
    EXPECT_EQ("\n" + out, expectedMenu);
}

TEST(MenuTable, OnlySubmenusHaveItemsAndOnlyTheHelpMenuIsMarked) {
    int helpMenus = 0;
    // The stack's order does not matter here, because each check looks at one item only.
    std::vector<const std::vector<MenuItem>*> pending{&mainMenu()};
    while (!pending.empty()) {
        const auto* items = pending.back();
        pending.pop_back();
        for (const MenuItem& item : *items) {
            EXPECT_EQ(item.kind == MenuItemKind::submenu, !item.items.empty()) << item.id;
            // Separators, and only separators, have id 0.
            EXPECT_EQ(item.kind == MenuItemKind::separator, item.id == 0);
            helpMenus += item.helpMenu ? 1 : 0;
            // Every item's child list is pushed, even an empty one, which the loop then passes
            // over.
            pending.push_back(&item.items);
        }
    }
    EXPECT_EQ(helpMenus, 1);
    // findMenuItems gives a pointer for each place an id stands, so the help menu's id must be
    // found once and be the item that is marked.
    ASSERT_EQ(findMenuItems(helpMenuId).size(), 1u);
    EXPECT_TRUE(findMenuItems(helpMenuId).front()->helpMenu);
}

TEST(MenuTable, IdsAtSeveralPlaces) {
    struct Case {
        int id;
        std::vector<std::string> texts;
    };
    // The texts are listed in the order the outline shows the places, so findMenuItems must return
    // them in that order; noteRangeCommand stands under Intervals as "Interval si~ze..." before it
    // stands under Options as "~Note range...".
    const Case cases[] = {
        {noteRangeCommand, {"Interval si~ze...", "~Note range..."}},
        {scaleModeCommand(1), {"Major ~pentatonic", "Major ~pentatonic"}},
        {scaleModeCommand(8), {"~Diminished", "~Diminished"}},
        {scaleModeCommand(9), {"Bl~ues", "Bl~ues", "Bl~ues"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const MenuItem* item : findMenuItems(c.id)) {
            // An id shared by several places is always a plain command, never a submenu.
            EXPECT_EQ(item->kind, MenuItemKind::command);
            texts.emplace_back(item->text);
        }
        EXPECT_EQ(texts, c.texts) << c.id;
    }
    // Every other id stands at one place only.
    std::multiset<int> ids;
    std::vector<const std::vector<MenuItem>*> pending{&mainMenu()};
    while (!pending.empty()) {
        const auto* items = pending.back();
        pending.pop_back();
        for (const MenuItem& item : *items) {
            if (item.kind != MenuItemKind::separator) {
                // Separators are left out because all of them share id 0.
                ids.insert(item.id);
            }
            pending.push_back(&item.items);
        }
    }
    for (const int id : ids) {
        // These four ids are exactly the ones in the cases table; any other id counted twice
        // fails.
        const bool shared = id == noteRangeCommand || id == scaleModeCommand(1) ||
                            id == scaleModeCommand(8) || id == scaleModeCommand(9);
        EXPECT_EQ(ids.count(id) > 1, shared) << id;
    }
}

TEST(MenuTable, SettingIdsFollowTheirValues) {
    // The setters form ids from values; each of these must name exactly one kind of item.
    for (int row = 0; row <= 30; ++row) {
        // Rows 0 to 30 need at least one place, not exactly one, since rows 1, 8 and 9 stand under
        // several scale submenus.
        EXPECT_FALSE(findMenuItems(scaleModeCommand(row)).empty()) << row;
    }
    for (const int id : {scalesMode, chordsMode, intervalsMode}) {
        EXPECT_EQ(findMenuItems(id).size(), 1u) << id;
    }
    for (int tones = 3; tones <= 5; ++tones) {
        EXPECT_EQ(findMenuItems(tonesBase + tones).size(), 1u) << tones;
    }
    for (int inversion = 0; inversion <= 3; ++inversion) {
        EXPECT_EQ(findMenuItems(inversionBase + inversion).size(), 1u) << inversion;
    }
    // Only these counts have items; scaleNotesBase + 4, checked below, must have none.
    for (const int notes : {3, 5, 7, 13}) {
        EXPECT_EQ(findMenuItems(scaleNotesBase + notes).size(), 1u) << notes;
    }
    for (int arpeggio = 0; arpeggio <= 1; ++arpeggio) {
        EXPECT_EQ(findMenuItems(harmonicChordsCommand + arpeggio).size(), 1u) << arpeggio;
    }
    for (int direction = 0; direction <= 1; ++direction) {
        EXPECT_EQ(findMenuItems(ascendingCommand + direction).size(), 1u) << direction;
    }
    EXPECT_EQ(findMenuItems(harmonicIntervalsCommand).size(), 1u);
    // These ids must find nothing: ids just past a range, gaps between values, 0 (so separators
    // are never returned) and a string id that is not a menu id.
    for (const int id : {lastScaleCommand + 1, tonesBase + 1, randomInversionCommand + 1,
                         scaleNotesBase + 4, 0, firstIntervalAnswer}) {
        EXPECT_TRUE(findMenuItems(id).empty()) << id;
    }
}

} // namespace
