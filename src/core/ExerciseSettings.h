#pragma once

#include "Ids.h"
#include "MidiValues.h"

#include <cstdint>

// The note range and the tempo as the dialogs give them: notes 0 to 112, and 0 (the automatic
// tempo) to 300 beats a minute.
inline constexpr int highestRangeNote = 112;
inline constexpr unsigned maxTempo = 300;

// The fifteen settings kept in the profile, each named by its profile key.
struct ExerciseSettings {
    std::int32_t harmonicIntervals = 0;
    std::int32_t arpeggioChords = 0;
    std::int32_t tempo = 0;
    std::int32_t maxInterval = 13;
    std::int32_t lowestNote = 48;
    std::int32_t highestNote = 61;
    std::int32_t volume = 100;
    std::int32_t duration = 120;
    std::int32_t instrument = firstProgram;    // the player's own until the profile sets one
    std::int32_t learningMode = intervalsMode; // the id of its Mode menu item
    std::int32_t scaleMode = 0;
    std::int32_t tones = 3;
    std::int32_t inversion = 0;
    std::int32_t scaleDirection = 0;
    std::int32_t scaleNotes = 13;
};

// The question being asked; never stored.
struct CurrentQuestion {
    std::int32_t currentInterval = 0;
    std::int32_t rootNote = 0;
    std::int32_t currentCategory = 0;
};
