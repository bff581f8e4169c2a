#pragma once

#include "Ids.h"

#include <array>

// Accelerator table 100: every entry is a character key held with Ctrl (and Shift where set)
// that sends the command with the given id, exactly as its button or menu item does.
struct AcceleratorEntry {
    char key;
    bool ctrl;
    bool shift;
    int command;
};

constexpr int acceleratorCount = 27;

// The entries in table order. An upper-case letter stands for the letter with Shift.
const std::array<AcceleratorEntry, acceleratorCount>& acceleratorTable();

// The command of the entry for this key and modifiers, or 0 when there is none. A letter is
// looked up as typed: 'U' with Shift, 'u' without.
int acceleratorCommand(char key, bool ctrl, bool shift);
