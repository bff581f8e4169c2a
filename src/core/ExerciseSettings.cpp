#include "ExerciseSettings.h"

#include "MusicTables.h"

namespace {

bool anyValue(std::int32_t /*value*/) {
    return true;
}

bool zeroOrOne(std::int32_t value) {
    return value == 0 || value == 1;
}

bool learningMode(std::int32_t value) {
    return value == scalesMode || value == chordsMode || value == intervalsMode;
}

bool scaleRow(std::int32_t value) {
    return value >= 0 && value < scaleCount;
}

bool chordTones(std::int32_t value) {
    return value >= 3 && value <= 5;
}

bool inversion(std::int32_t value) {
    return value >= 0 && value <= 3;
}

bool scaleNotes(std::int32_t value) {
    return value == 3 || value == 5 || value == 7 || value > 7;
}

// A note range or tempo that no dialog gives would not sound as the question asks: keys above
// 127 fold onto 127, keys far below the range are too low to hear, and a tempo of thousands of
// beats a minute plays every note at once.
bool noteRangeNote(std::int32_t value) {
    return value >= 0 && value <= highestRangeNote;
}

bool tempo(std::int32_t value) {
    return value >= 0 && value <= static_cast<std::int32_t>(maxTempo);
}

} // namespace

const std::array<SettingKey, settingCount> settingKeys = {{
    {Setting::harmonicIntervals, "HarmonicIntervals", &ExerciseSettings::harmonicIntervals,
     anyValue},
    {Setting::arpeggioChords, "ArpeggioChords", &ExerciseSettings::arpeggioChords, anyValue},
    {Setting::tempo, "Tempo", &ExerciseSettings::tempo, tempo},
    {Setting::maxInterval, "MaxInterval", &ExerciseSettings::maxInterval, anyValue},
    {Setting::lowestNote, "LowestNote", &ExerciseSettings::lowestNote, noteRangeNote},
    {Setting::highestNote, "HighestNote", &ExerciseSettings::highestNote, noteRangeNote},
    {Setting::volume, "Volume", &ExerciseSettings::volume, anyValue},
    {Setting::duration, "Duration", &ExerciseSettings::duration, anyValue},
    {Setting::instrument, "Instrument", &ExerciseSettings::instrument, anyValue},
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
