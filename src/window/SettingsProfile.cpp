// Keeping the settings between runs in Sonabrix.ini. Every value read goes through its setter,
// so the menu's check marks follow; after a failed read the defaults go the same way.
#include "MainWindow.h"

#include "FileSaving.h"
#include "MusicTables.h"
#include "NoteRangeLinks.h"
#include "Profile.h"
#include "TempoDialog.h"

#include <array>

namespace {

const QString profileFileName = QStringLiteral("Sonabrix.ini");
const QString applicationName = QStringLiteral("Sonabrix");

using Setter = MainWindow& (MainWindow::*)(int);

struct ProfileKey {
    const char* key;
    Setter setter;
    // Whether a value read may be applied: a value that would name no menu item or index
    // outside a table is refused as a failed read, so the defaults can always follow.
    bool (*accepts)(int value);
};

bool anyValue(int /*value*/) {
    return true;
}

bool zeroOrOne(int value) {
    return value == 0 || value == 1;
}

bool learningMode(int value) {
    return value == scalesMode || value == chordsMode || value == intervalsMode;
}

bool scaleRow(int value) {
    return value >= 0 && value < scaleCount;
}

bool chordTones(int value) {
    return value >= 3 && value <= 5;
}

bool inversion(int value) {
    return value >= 0 && value <= 3;
}

bool scaleNotes(int value) {
    return value == 3 || value == 5 || value == 7 || value > 7;
}

// A note range or tempo that no dialog gives would not sound as the question asks: keys above
// 127 fold onto 127, keys far below the range are too low to hear, and a tempo of thousands of
// beats a minute plays every note at once.
bool noteRangeNote(int value) {
    return value >= 0 && value <= highestRangeNote;
}

bool tempo(int value) {
    return value >= 0 && value <= static_cast<int>(maxTempo);
}

// The one order in which the keys are written and read.
const std::array<ProfileKey, 15> profileKeys = {{
    {"HarmonicIntervals", &MainWindow::setHarmonicIntervals, anyValue},
    {"ArpeggioChords", &MainWindow::setArpeggioChords, anyValue},
    {"Tempo", &MainWindow::setTempo, tempo},
    {"MaxInterval", &MainWindow::setMaxInterval, anyValue},
    {"LowestNote", &MainWindow::setLowestNote, noteRangeNote},
    {"HighestNote", &MainWindow::setHighestNote, noteRangeNote},
    {"Volume", &MainWindow::setVolume, anyValue},
    {"Duration", &MainWindow::setDuration, anyValue},
    {"Instrument", &MainWindow::setInstrument, anyValue},
    {"LearningMode", &MainWindow::setLearningMode, learningMode},
    {"ScaleMode", &MainWindow::setScaleMode, scaleRow},
    {"Tones", &MainWindow::setTones, chordTones},
    {"Inversion", &MainWindow::setInversion, inversion},
    {"ScaleDirection", &MainWindow::setScaleDirection, zeroOrOne},
    {"ScaleNotes", &MainWindow::setScaleNotes, scaleNotes},
}};

} // namespace

void MainWindow::saveSettings() {
    const ExerciseSettings& s = settings_;
    const std::array<int, 15> values = {harmonicIntervals(),
                                        s.arpeggioChords == 1 ? 1 : 0,
                                        s.tempo,
                                        s.maxInterval,
                                        s.lowestNote,
                                        s.highestNote,
                                        s.volume,
                                        s.duration,
                                        s.instrument,
                                        s.learningMode,
                                        s.scaleMode,
                                        s.tones,
                                        s.inversion,
                                        s.scaleDirection,
                                        s.scaleNotes};
    // The profile is written whole when it closes: a failure partway leaves the earlier profile
    // whole instead of the keys before the failure, which loses less.
    try {
        Profile profile(profileFileName);
        profile.setApplicationName(applicationName);
        for (std::size_t i = 0; i < profileKeys.size(); ++i) {
            profile.addOrReplaceElementWithKey(QString::fromLatin1(profileKeys[i].key), values[i]);
        }
        profile.close();
    } catch (const SonabrixException& error) {
        showException(error);
    }
}

void MainWindow::loadSettings() {
    removeSaveLeftovers(profileFileName); // of a run killed while it saved
    try {
        Profile profile(profileFileName);
        profile.setApplicationName(applicationName);
        for (const ProfileKey& entry : profileKeys) {
            const int value = profile.integerWithKey(QString::fromLatin1(entry.key));
            if (!entry.accepts(value)) {
                throw SonabrixException(std::string("PrfQueryProfileData:The value ") +
                                            std::to_string(value) + " of " + entry.key +
                                            " is outside the values it can take.",
                                        0, true);
            }
            (this->*entry.setter)(value);
        }
        profile.close();
        return;
    } catch (const SonabrixException& error) {
        showException(error);
    }
    setHarmonicIntervals(0)
        .setArpeggioChords(0)
        .setVolume(100)
        .setDuration(120)
        .setTempo(0)
        .setLowestNote(48)
        .setHighestNote(61)
        .setTones(3)
        .setInversion(0)
        .setLearningMode(intervalsMode)
        .setMaxInterval(13);
    checkItem(firstScaleCommand + settings_.scaleMode, false);
    setScaleMode(0).setScaleDirection(0).setScaleNotes(13);
}
