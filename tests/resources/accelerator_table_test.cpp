/*
 * Tests the keyboard accelerator table. The table must list exactly the expected entries in order,
 * and lookup must find a command by the key as typed, with Ctrl and the state of Shift. Scale and
 * category commands must have no accelerator.
 */
#include "AcceleratorTable.h"

#include "Ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Formats an entry as key, then the held modifiers, then the command number, for example "2 ctrl
// shift 1001".
std::string describe(const AcceleratorEntry& e) {
    std::string text(1, e.key);
    text += e.ctrl ? " ctrl" : "";
    text += e.shift ? " shift" : "";
    return text + " " + std::to_string(e.command);
}

TEST(AcceleratorTable, The27EntriesInTableOrder) {
    // Letters appear once in each case with the same command, while digits with and without Shift
    // lead to different commands.
    const char* expected[] = {
        "U ctrl 1000",       "u ctrl 1000",       "2 ctrl shift 1001", "2 ctrl 1002",
        "3 ctrl shift 1003", "3 ctrl 1004",       "4 ctrl 1005",       "5 ctrl shift 1006",
        "5 ctrl 1007",       "6 ctrl shift 1008", "6 ctrl 1009",       "7 ctrl shift 1010",
        "7 ctrl 1011",       "O ctrl 1012",       "o ctrl 1012",       "9 ctrl shift 1013",
        "9 ctrl 1014",       "1 ctrl shift 1015", "1 ctrl 1016",       "P ctrl 1017",
        "p ctrl 1017",       "N ctrl 1019",       "n ctrl 1019",       "S ctrl 1018",
        "s ctrl 1018",       "Q ctrl 2021",       "q ctrl 2021",
    };
    ASSERT_EQ(acceleratorTable().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(describe(acceleratorTable()[i]), expected[i]) << "entry " << i;
    }
}

TEST(AcceleratorTable, LookupByKeyAsTyped) {
    struct Case {
        char key;
        bool shift;
        int command;
    };
    // The case of a letter must agree with Shift: 'U' with Shift finds the command, 'u' with Shift
    // finds nothing. A digit with no entry for its Shift state, or no entry at all, gives 0.
    const Case cases[] = {
        {'u', false, intervalAnswer(0)},
        {'U', true, intervalAnswer(0)},
        {'2', true, intervalAnswer(1)},
        {'2', false, intervalAnswer(2)},
        {'1', false, intervalAnswer(16)},
        {'1', true, intervalAnswer(15)},
        {'4', false, intervalAnswer(5)},
        {'4', true, 0},
        {'8', false, 0},
        {'8', true, 0},
        {'0', false, 0},
        {'q', false, instrumentCommand},
        {'Q', true, instrumentCommand},
        {'u', true, 0},
        {'U', false, 0},
        {'x', false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(acceleratorCommand(c.key, true, c.shift), c.command)
            << c.key << (c.shift ? " with shift" : "");
    }
    // Without Ctrl no key finds a command.
    EXPECT_EQ(acceleratorCommand('u', false, false), 0);
}

TEST(AcceleratorTable, NoKeyForScaleOrCategories) {
    for (const AcceleratorEntry& e : acceleratorTable()) {
        // Every command must lie below scaleCommand, except the instrument command.
        EXPECT_TRUE(e.command < scaleCommand || e.command == instrumentCommand) << describe(e);
    }
}

} // namespace
