#include "AcceleratorTable.h"

namespace {

// Digits: the plain digit answers the major (or perfect) interval, Shift with it the minor one;
// "1" stands for the tenths.
constexpr std::array<AcceleratorEntry, acceleratorCount> table = {{
    {'U', true, false, 1000}, {'u', true, false, 1000}, {'2', true, true, 1001},
    {'2', true, false, 1002}, {'3', true, true, 1003},  {'3', true, false, 1004},
    {'4', true, false, 1005}, {'5', true, true, 1006},  {'5', true, false, 1007},
    {'6', true, true, 1008},  {'6', true, false, 1009}, {'7', true, true, 1010},
    {'7', true, false, 1011}, {'O', true, false, 1012}, {'o', true, false, 1012},
    {'9', true, true, 1013},  {'9', true, false, 1014}, {'1', true, true, 1015},
    {'1', true, false, 1016}, {'P', true, false, 1017}, {'p', true, false, 1017},
    {'N', true, false, 1019}, {'n', true, false, 1019}, {'S', true, false, 1018},
    {'s', true, false, 1018}, {'Q', true, false, 2021}, {'q', true, false, 2021},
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
