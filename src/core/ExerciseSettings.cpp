#include "ExerciseSettings.h"

#include "MusicTables.h"
#include "ScoreTables.h"

namespace {

using Earlier = const ExerciseSettings&;

// For the two styles: every value sounds and shows as one of them.
bool anyValue(std::int32_t /*value*/, Earlier /*earlier*/) {
    return true;
}

bool zeroOrOne(std::int32_t value, Earlier /*earlier*/) {
    return value == 0 || value == 1;
}

bool learningMode(std::int32_t value, Earlier /*earlier*/) {
    return value == scalesMode || value == chordsMode || value == intervalsMode;
}

bool scaleRow(std::int32_t value, Earlier /*earlier*/) {
    return value >= 0 && value < scaleCount;
}

bool chordTones(std::int32_t value, Earlier /*earlier*/) {
    return value >= 3 && value <= 5;
}

bool inversion(std::int32_t value, Earlier /*earlier*/) {
    return value >= 0 && value <= 3;
}

bool scaleNotes(std::int32_t value, Earlier /*earlier*/) {
    return value == 3 || value == 5 || value == 7 || standsForOctave(value);
}

// A note range or tempo that no dialog gives would not sound as the question asks: keys above
// 127 fold onto 127, keys far below the range are too low to hear, and a tempo of thousands of
// beats a minute plays every note at once.
bool lowestNote(std::int32_t value, Earlier /*earlier*/) {
    return value >= 0 && value <= highestRangeNote;
}

// The range is at least as wide as the note-range dialog keeps it: the largest interval less one
// above the lowest note. A narrower one, or one upside down, leaves no room to draw a root, so
// every question starts on the lowest note and reaches above the highest, up to a key that folds.
bool highestNote(std::int32_t value, Earlier earlier) {
    return lowestNote(value, earlier) && value - earlier.lowestNote >= earlier.maxInterval - 1;
}

bool tempo(std::int32_t value, Earlier /*earlier*/) {
    return value >= 0 && value <= static_cast<std::int32_t>(maxTempo);
}

// At 0 every question would be a minor 2nd, below it a unison; no interval above 16 has an
// answer.
bool maxInterval(std::int32_t value, Earlier /*earlier*/) {
    return value >= 1 && value < intervalCount;
}

// A velocity of 0 is a note's end, so nothing would sound; a length of 0 ends each note as it
// starts. Above 127 neither fits its one data byte in the song.
bool noteByte(std::int32_t value, Earlier /*earlier*/) {
    return value >= 1 && isMidiValue(value);
}

// A General MIDI program: the instrument dialog shows no other, and the player plays no other.
bool program(std::int32_t value, Earlier /*earlier*/) {
    return isMidiValue(value);
}

} // namespace

const std::array<SettingKey, settingCount> settingKeys = {{
    {Setting::harmonicIntervals, "HarmonicIntervals", &ExerciseSettings::harmonicIntervals,
     anyValue},
    {Setting::arpeggioChords, "ArpeggioChords", &ExerciseSettings::arpeggioChords, anyValue},
    {Setting::tempo, "Tempo", &ExerciseSettings::tempo, tempo},
    {Setting::maxInterval, "MaxInterval", &ExerciseSettings::maxInterval, maxInterval},
    {Setting::lowestNote, "LowestNote", &ExerciseSettings::lowestNote, lowestNote},
    {Setting::highestNote, "HighestNote", &ExerciseSettings::highestNote, highestNote},
    {Setting::volume, "Volume", &ExerciseSettings::volume, noteByte},
    {Setting::duration, "Duration", &ExerciseSettings::duration, noteByte},
    {Setting::instrument, "Instrument", &ExerciseSettings::instrument, program},
    {Setting::learningMode, "LearningMode", &ExerciseSettings::learningMode, learningMode},
    {Setting::scaleMode, "ScaleMode", &ExerciseSettings::scaleMode, scaleRow},
    {Setting::tones, "Tones", &ExerciseSettings::tones, chordTones},
    {Setting::inversion, "Inversion", &ExerciseSettings::inversion, inversion},
    {Setting::scaleDirection, "ScaleDirection", &ExerciseSettings::scaleDirection, zeroOrOne},
    {Setting::scaleNotes, "ScaleNotes", &ExerciseSettings::scaleNotes, scaleNotes},
}};

const SettingKey& settingKey(Setting setting) {
    return settingKeys[static_cast<std::size_t>(setting)];
}

const std::array<Setting, settingCount - 1> defaultsOrder = {
    Setting::harmonicIntervals, Setting::arpeggioChords, Setting::volume,
    Setting::duration,          Setting::tempo,          Setting::lowestNote,
    Setting::highestNote,       Setting::tones,          Setting::inversion,
    Setting::learningMode,      Setting::maxInterval,    Setting::scaleMode,
    Setting::scaleDirection,    Setting::scaleNotes,
};
