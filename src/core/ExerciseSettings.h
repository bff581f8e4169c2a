#pragma once

#include "Ids.h"

#include <cstdint>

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
    std::int32_t instrument = 57; // the player's own first program until the profile sets one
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
