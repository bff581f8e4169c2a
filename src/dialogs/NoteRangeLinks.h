#pragma once

#include "ExerciseSettings.h"
#include "Ids.h"

// The rules that keep the note-range dialog's three sliders consistent: the range between the
// lowest and the highest note stays at least as wide as the interval slider's tick.

inline constexpr int noteTicks = highestRangeNote + 1; // notes 0 to 112
inline constexpr int intervalTicks = 16;               // tick t is an interval of t + 1 semitones

struct NoteRangeArms {
    int lowest;
    int highest;
    int intervalTick;

    bool operator==(const NoteRangeArms&) const = default;
};

// The arms for stored settings; values outside the sliders' scales go to the nearest end.
NoteRangeArms armsForSettings(int lowestNote, int highestNote, int maxInterval);

// The string id naming the interval of an interval tick, kept within the interval names.
int intervalNameId(int intervalTick);

// The outcome of one notification: the new arms and which of them the rules moved. Each moved
// arm gets a fresh label; when nothing moved, only the notifying slider's label is refreshed.
struct NoteRangeLink {
    NoteRangeArms arms;
    bool lowestMoved = false;
    bool highestMoved = false;
    bool intervalMoved = false;
    bool handled = false;

    bool pushed() const { return lowestMoved || highestMoved || intervalMoved; }
};

// Applies the rules for a notification from the slider with the given window id. An unknown id
// is not handled and moves nothing.
NoteRangeLink linkNoteRange(int sliderId, NoteRangeArms arms);
