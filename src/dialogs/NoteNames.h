#pragma once

#include "ExerciseSettings.h"

#include <QString>

// Note numbers the program plays from: 0 ("C0") to the top of the note range (112, "E9").
inline constexpr int lowestNoteNumber = 0;
inline constexpr int noteNameCount = highestRangeNote + 1;

// The name of every note number: pitch class with flats only, then the octave ("C4" is 48).
extern const char* const noteNames[noteNameCount];

// The name of a note number; numbers outside the range take the name of the nearest end.
QString noteName(int note);
