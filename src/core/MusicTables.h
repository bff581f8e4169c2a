#pragma once

#include <cstdint>

// The program's musical material: the scales intervals are drawn from and played, the chord
// categories, and the scale that stands for each category. Read-only.

inline constexpr int scaleCount = 31, scaleStepCount = 17, categoryCount = 5, chordStepCount = 5;

// Row r is the scale of Scale menu item 2047 + r: a leading 0, then 16 upward steps in semitones.
extern const std::int32_t scaleSteps[scaleCount][scaleStepCount];
// Row c is the Category: the semitone steps from each chord tone to the next; the last entry is 0.
extern const std::int32_t chordSteps[categoryCount][chordStepCount];
// The scaleSteps row played for each Category in the Scales mode.
extern const std::int32_t categoryScales[categoryCount];

// How many of the row's 17 notes lie 0 to span semitones above the root. A negative span gives 0,
// and so does a row outside 0..scaleCount-1 (only a hand-edited profile can hold one): an unknown
// scale has no notes.
int scaleNoteCount(int row, int span);
