#pragma once

#include "Ids.h"
#include "MidiValues.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The note range and the tempo as the dialogs give them: notes 0 to 112, and 0 (the automatic
// tempo) to 300 beats a minute.
inline constexpr int highestRangeNote = 112;
inline constexpr unsigned maxTempo = 300;

// The fifteen settings kept in the profile, each named by its profile key. The initialisers are
// the defaults, the one place they are written: the exercise starts with them, and a profile that
// cannot be read brings them back.
struct ExerciseSettings {
    std::int32_t harmonicIntervals = 0;
    std::int32_t arpeggioChords = 0;
    std::int32_t tempo = 0;
    std::int32_t maxInterval = 13;
    std::int32_t lowestNote = 48;
    std::int32_t highestNote = 61; // an octave and a semitone above the lowest
    std::int32_t volume = 100;
    std::int32_t duration = 120;
    std::int32_t instrument = firstProgram;    // the player's own until the profile sets one
    std::int32_t learningMode = intervalsMode; // the id of its Mode menu item
    std::int32_t scaleMode = 0;
    std::int32_t tones = 3;
    std::int32_t inversion = 0;
    std::int32_t scaleDirection = 0;
    std::int32_t scaleNotes = octaveScaleNotes;

    friend bool operator==(const ExerciseSettings&, const ExerciseSettings&) = default;
};

// Chords are arpeggioed for an ArpeggioChords of 1 only. Any other value, which only a
// hand-edited profile holds, is held as 0, harmonic: so the menu shows, the chord sounds and the
// profile stores the same style.
constexpr std::int32_t heldArpeggioChords(std::int32_t value) {
    return value == 1 ? 1 : 0;
}

// A ScaleNotes above 7 stands for Octave: held, it is the count of the notes within Octave's span
// (8 to 10, by the category's scale); read from the profile or chosen, it is counted afresh.
constexpr bool standsForOctave(std::int32_t scaleNotes) {
    return scaleNotes > 7;
}

// The question being asked; never stored.
struct CurrentQuestion {
    std::int32_t currentInterval = 0;
    std::int32_t rootNote = 0;
    std::int32_t currentCategory = 0;

    friend bool operator==(const CurrentQuestion&, const CurrentQuestion&) = default;
};

// The settings in the profile's order, the one order in which its keys are written and read.
enum class Setting {
    harmonicIntervals,
    arpeggioChords,
    tempo,
    maxInterval,
    lowestNote,
    highestNote,
    volume,
    duration,
    instrument,
    learningMode,
    scaleMode,
    tones,
    inversion,
    scaleDirection,
    scaleNotes,
};
inline constexpr std::size_t settingCount = 15;

struct SettingKey {
    Setting setting;
    const char* key; // the profile's key
    std::int32_t ExerciseSettings::*field;
    // Whether a value read from the profile may be applied, given the values read before it (in
    // the profile's order; the rest at their defaults). A value is refused as a failed read, so
    // that the defaults follow, when the question would not sound as it is asked or the menus
    // would not show it: one that names no menu item or indexes outside a table, a note range,
    // largest interval, tempo or instrument that no dialog gives, or a velocity or length that
    // no note can have.
    bool (*accepts)(std::int32_t value, const ExerciseSettings& earlier);
};

// Every setting with its key, in the profile's order.
extern const std::array<SettingKey, settingCount> settingKeys;

const SettingKey& settingKey(Setting setting);

// The order in which a failed read brings the defaults back. Instrument is not among them: it
// keeps the program it has.
extern const std::array<Setting, settingCount - 1> defaultsOrder;
