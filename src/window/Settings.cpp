// The setters of the exercise settings: each stores its value and keeps the menu's check marks,
// the category buttons and the player in step with it.
#include "MainWindow.h"

#include "MenuBar.h"
#include "MusicTables.h"

#include <QPushButton>

namespace {

constexpr int scaleNotesOctave = 13;
constexpr int octaveSpan = 13;

// A held ScaleNotes above 7 stands for Octave.
int scaleNotesItem(int value) {
    return scaleNotesBase + (value > 7 ? scaleNotesOctave : value);
}

int octaveCount(int category) {
    const int safeCategory = category >= 0 && category < categoryCount ? category : 0;
    return scaleNoteCount(categoryScales[safeCategory], octaveSpan);
}

} // namespace

MainWindow& MainWindow::setDuration(int value) {
    settings_.duration = value;
    return *this;
}

MainWindow& MainWindow::setVolume(int value) {
    settings_.volume = value;
    return *this;
}

MainWindow& MainWindow::setHighestNote(int value) {
    settings_.highestNote = value;
    return *this;
}

MainWindow& MainWindow::setLowestNote(int value) {
    settings_.lowestNote = value;
    return *this;
}

MainWindow& MainWindow::setMaxInterval(int value) {
    settings_.maxInterval = value;
    return *this;
}

MainWindow& MainWindow::setTempo(int value) {
    settings_.tempo = value;
    return *this;
}

MainWindow& MainWindow::setHarmonicIntervals(int value) {
    settings_.harmonicIntervals = value;
    checkItem(harmonicIntervalsCommand, value != 0);
    return *this;
}

MainWindow& MainWindow::setArpeggioChords(int value) {
    settings_.arpeggioChords = value;
    checkItem(arpeggioChordsCommand, value != 0);
    checkItem(harmonicChordsCommand, value == 0);
    return *this;
}

MainWindow& MainWindow::setScaleDirection(int value) {
    checkItem(ascendingCommand + settings_.scaleDirection, false);
    settings_.scaleDirection = value;
    checkItem(ascendingCommand + value, true);
    return *this;
}

MainWindow& MainWindow::setInversion(int value) {
    checkItem(inversionBase + settings_.inversion, false);
    settings_.inversion = value;
    checkItem(inversionBase + value, true);
    return *this;
}

MainWindow& MainWindow::setTones(int value) {
    checkItem(tonesBase + settings_.tones, false);
    settings_.tones = value;
    checkItem(tonesBase + value, true);
    enableAnswerButtons();
    return *this;
}

MainWindow& MainWindow::setLearningMode(int value) {
    checkItem(settings_.learningMode, false);
    settings_.learningMode = value;
    checkItem(value, true);
    enableAnswerButtons();
    return *this;
}

MainWindow& MainWindow::setScaleMode(int value) {
    settings_.scaleMode = value;
    checkItem(firstScaleCommand + value, true);
    return *this;
}

MainWindow& MainWindow::setInstrument(int value) {
    settings_.instrument = value;
    player_->setInstrument(value);
    return *this;
}

MainWindow& MainWindow::setScaleNotes(int value) {
    checkItem(scaleNotesItem(settings_.scaleNotes), false);
    const int chosen = value > 7 ? scaleNotesOctave : value;
    settings_.scaleNotes =
        chosen == scaleNotesOctave ? octaveCount(question_.currentCategory) : chosen;
    checkItem(scaleNotesItem(chosen), true);
    enableAnswerButtons();
    return *this;
}

void MainWindow::enableAnswerButtons() {
    const int mode = settings_.learningMode;
    if (mode == intervalsMode) {
        return;
    }
    bool diminished = true;
    bool seventhChords = settings_.tones > 3;
    if (mode != chordsMode) {
        diminished = settings_.scaleNotes >= 5;
        seventhChords = settings_.scaleNotes > 5;
    }
    buttons_.at(diminishedButton)->setEnabled(diminished);
    buttons_.at(dominantButton)->setEnabled(seventhChords);
    buttons_.at(halfDiminishedButton)->setEnabled(seventhChords);
}
