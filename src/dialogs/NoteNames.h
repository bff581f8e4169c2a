#pragma once

#include <QString>

// Note numbers the program plays from: 0 ("C0") to 112 ("E9").
inline constexpr int lowestNoteNumber = 0;
inline constexpr int highestNoteNumber = 112;
inline constexpr int noteNameCount = highestNoteNumber + 1;

// The name of every note number: pitch class with flats only, then the octave ("C4" is 48).
extern const char* const noteNames[noteNameCount];

// The name of a note number; numbers outside 0 to 112 take the name of the nearest end.
QString noteName(int note);
