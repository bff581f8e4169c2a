#include "MusicTables.h"

// clang-format off
const std::int32_t scaleSteps[scaleCount][scaleStepCount] = {
    {0, 2, 2, 1, 2, 2, 2, 1, 2, 2, 1, 2, 2, 2, 1, 2, 2},  // Major
    {0, 2, 2, 3, 2, 3, 2, 2, 3, 2, 3, 2, 2, 3, 2, 3, 2},  // Major pentatonic
    {0, 2, 2, 2, 1, 2, 2, 1, 2, 2, 2, 1, 2, 2, 1, 2, 2},  // Lydian
    {0, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 1, 1, 2, 1},  // Bebop (major)
    {0, 2, 2, 1, 2, 1, 3, 1, 2, 2, 1, 2, 1, 3, 1, 2, 2},  // Harmonic Major
    {0, 2, 2, 2, 2, 1, 2, 1, 2, 2, 2, 2, 1, 2, 1, 2, 2},  // Lydian Augmented
    {0, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1},  // Augmented
    {0, 3, 1, 2, 1, 2, 2, 1, 3, 1, 2, 1, 2, 2, 1, 3, 1},  // 6th mode of harmonic minor
    {0, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2},  // Diminished
    {0, 3, 2, 1, 1, 3, 2, 3, 2, 1, 1, 3, 2, 3, 2, 3, 2},  // Blues
    {0, 2, 2, 1, 2, 2, 1, 2, 2, 2, 1, 2, 2, 2, 1, 2, 2},  // Dominant 7th
    {0, 2, 2, 1, 2, 2, 1, 1, 1, 2, 2, 1, 2, 2, 1, 1, 1},  // Bebop (dominant)
    {0, 1, 3, 1, 2, 1, 2, 2, 1, 3, 1, 2, 1, 2, 2, 1, 3},  // Spanish or Jewish
    {0, 2, 2, 2, 1, 2, 1, 2, 2, 2, 2, 1, 2, 1, 2, 2, 2},  // Lydian (dominant)
    {0, 2, 2, 1, 2, 1, 2, 2, 2, 2, 1, 2, 1, 2, 2, 2, 2},  // Hindu
    {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},  // Whole tone
    {0, 1, 2, 1, 2, 2, 2, 2, 1, 2, 1, 2, 2, 2, 2, 1, 2},  // Diminished whole tone
    {0, 2, 1, 2, 2, 2, 1, 2, 2, 1, 2, 2, 2, 1, 2, 2, 1},  // Minor (dorian)
    {0, 3, 2, 2, 3, 2, 3, 2, 2, 2, 3, 2, 3, 2, 2, 3, 2},  // Minor Pentatonic
    {0, 2, 1, 1, 1, 2, 2, 1, 2, 2, 1, 1, 1, 2, 2, 1, 2},  // Bebop (minor)
    {0, 2, 1, 2, 2, 2, 2, 1, 2, 1, 2, 2, 2, 2, 1, 2, 1},  // Melodic minor
    {0, 2, 1, 2, 2, 1, 1, 2, 1, 2, 1, 2, 2, 1, 1, 2, 1},  // Bebop (minor) #2
    {0, 2, 1, 2, 2, 1, 3, 1, 2, 1, 2, 2, 1, 3, 1, 2, 1},  // Harmonic minor
    {0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1},  // Diminished half-step
    {0, 1, 2, 2, 2, 1, 2, 2, 1, 2, 2, 2, 1, 2, 2, 1, 2},  // Phrygian
    {0, 2, 1, 2, 2, 1, 2, 2, 2, 1, 2, 2, 1, 2, 2, 2, 1},  // Natural minor
    {0, 1, 2, 2, 1, 2, 2, 2, 1, 2, 2, 1, 2, 2, 2, 1, 2},  // Locrian #1
    {0, 2, 1, 2, 1, 2, 2, 2, 2, 1, 2, 1, 2, 2, 2, 2, 1},  // Locrian #2
    {0, 1, 2, 2, 1, 1, 1, 2, 2, 1, 2, 2, 1, 1, 1, 2, 2},  // Bebop
    {0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1},  // Diminished 8 tone
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // Chromatic
};

const std::int32_t chordSteps[categoryCount][chordStepCount] = {
    {4, 3, 4, 3, 0},  // Major
    {4, 3, 3, 4, 0},  // Dominant 7th
    {3, 4, 3, 4, 0},  // Minor
    {3, 3, 4, 4, 0},  // Half diminished
    {3, 3, 3, 3, 0},  // Diminished
};

const std::int32_t categoryScales[categoryCount] = {0, 10, 17, 26, 8};
// clang-format on

int scaleNoteCount(int row, int span) {
    if (row < 0 || row >= scaleCount || span < 0) {
        return 0;
    }
    // The offsets ascend (every step is at least 1), so count until the first one beyond span.
    int count = 0;
    int offset = 0;
    for (const std::int32_t step : scaleSteps[row]) {
        offset += step;
        if (offset > span) {
            break;
        }
        ++count;
    }
    return count;
}
