#include "AcceleratorTable.h"

namespace {

// Digits: the plain digit answers the major (or perfect) interval, Shift with it the minor one;
// "1" stands for the tenths. An interval answer is named by its semitones.
constexpr std::array<AcceleratorEntry, acceleratorCount> table = {{
    {'U', true, false, intervalAnswer(0)},  {'u', true, false, intervalAnswer(0)},
    {'2', true, true, intervalAnswer(1)},   {'2', true, false, intervalAnswer(2)},
    {'3', true, true, intervalAnswer(3)},   {'3', true, false, intervalAnswer(4)},
    {'4', true, false, intervalAnswer(5)},  {'5', true, true, intervalAnswer(6)},
    {'5', true, false, intervalAnswer(7)},  {'6', true, true, intervalAnswer(8)},
    {'6', true, false, intervalAnswer(9)},  {'7', true, true, intervalAnswer(10)},
    {'7', true, false, intervalAnswer(11)}, {'O', true, false, intervalAnswer(12)},
    {'o', true, false, intervalAnswer(12)}, {'9', true, true, intervalAnswer(13)},
    {'9', true, false, intervalAnswer(14)}, {'1', true, true, intervalAnswer(15)},
    {'1', true, false, intervalAnswer(16)}, {'P', true, false, playCommand},
    {'p', true, false, playCommand},        {'N', true, false, nextCommand},
    {'n', true, false, nextCommand},        {'S', true, false, showCommand},
    {'s', true, false, showCommand},        {'Q', true, false, instrumentCommand},
    {'q', true, false, instrumentCommand},
}};

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

} // namespace

const std::array<AcceleratorEntry, acceleratorCount>& acceleratorTable() {
    return table;
}

int acceleratorCommand(char key, bool ctrl, bool shift) {
    for (const AcceleratorEntry& entry : table) {
        // An upper-case letter is typed with Shift, so the letter's case carries the Shift.
        const bool entryShift = entry.shift || isUpper(entry.key);
        if (entry.key == key && entry.ctrl == ctrl && entryShift == shift) {
            return entry.command;
        }
    }
    return 0;
}
