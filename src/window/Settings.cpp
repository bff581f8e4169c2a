// The setters of the exercise settings: each stores its value in the exercise and keeps the
// menu's check marks and the category buttons in step with it. The profile's values reach the
// exercise through them too, so the marks follow; after a failed read the defaults go the same
// way.
#include "MainWindow.h"

#include "MenuBar.h"

#include <QPushButton>

namespace {

int scaleNotesItem(int value) {
    return scaleNotesBase + (standsForOctave(value) ? octaveScaleNotes : value);
}

} // namespace

MainWindow& MainWindow::setDuration(int value) {
    exercise_->set(Setting::duration, value);
    return *this;
}

MainWindow& MainWindow::setVolume(int value) {
    exercise_->set(Setting::volume, value);
    return *this;
}

MainWindow& MainWindow::setHighestNote(int value) {
    exercise_->set(Setting::highestNote, value);
    return *this;
}

MainWindow& MainWindow::setLowestNote(int value) {
    exercise_->set(Setting::lowestNote, value);
    return *this;
}

MainWindow& MainWindow::setMaxInterval(int value) {
    exercise_->set(Setting::maxInterval, value);
    return *this;
}

MainWindow& MainWindow::setTempo(int value) {
    exercise_->set(Setting::tempo, value);
    return *this;
}

MainWindow& MainWindow::setHarmonicIntervals(int value) {
    exercise_->set(Setting::harmonicIntervals, value);
    checkItem(harmonicIntervalsCommand, value != 0);
    return *this;
}

MainWindow& MainWindow::setArpeggioChords(int value) {
    // The marks show the style the exercise holds, which is the one it plays.
    exercise_->set(Setting::arpeggioChords, value);
    const bool arpeggioed = settings().arpeggioChords != 0;
    checkItem(arpeggioChordsCommand, arpeggioed);
    checkItem(harmonicChordsCommand, !arpeggioed);
    return *this;
}

MainWindow& MainWindow::setScaleDirection(int value) {
    checkItem(ascendingCommand + settings().scaleDirection, false);
    exercise_->set(Setting::scaleDirection, value);
    checkItem(ascendingCommand + value, true);
    return *this;
}

MainWindow& MainWindow::setInversion(int value) {
    checkItem(inversionBase + settings().inversion, false);
    exercise_->set(Setting::inversion, value);
    checkItem(inversionBase + value, true);
    return *this;
}

MainWindow& MainWindow::setTones(int value) {
    checkItem(tonesBase + settings().tones, false);
    exercise_->set(Setting::tones, value);
    checkItem(tonesBase + value, true);
    enableAnswerButtons();
    return *this;
}

MainWindow& MainWindow::setLearningMode(int value) {
    checkItem(settings().learningMode, false);
    exercise_->set(Setting::learningMode, value);
    checkItem(value, true);
    enableAnswerButtons();
    return *this;
}

MainWindow& MainWindow::setScaleMode(int value) {
    exercise_->set(Setting::scaleMode, value);
    checkItem(firstScaleCommand + value, true);
    return *this;
}

MainWindow& MainWindow::setInstrument(int value) {
    exercise_->set(Setting::instrument, value);
    return *this;
}

MainWindow& MainWindow::setScaleNotes(int value) {
    checkItem(scaleNotesItem(settings().scaleNotes), false);
    exercise_->set(Setting::scaleNotes, value);
    checkItem(scaleNotesItem(value), true);
    enableAnswerButtons();
    return *this;
}

void MainWindow::enableAnswerButtons() {
    const std::optional<CategoryAnswers> answers = exercise_->categoryAnswers();
    if (!answers) {
        return;
    }
    buttons_.at(diminishedButton)->setEnabled(answers->diminished);
    buttons_.at(dominantButton)->setEnabled(answers->seventhChords);
    buttons_.at(halfDiminishedButton)->setEnabled(answers->seventhChords);
}

MainWindow& MainWindow::setSetting(Setting setting, int value) {
    switch (setting) {
    case Setting::harmonicIntervals:
        return setHarmonicIntervals(value);
    case Setting::arpeggioChords:
        return setArpeggioChords(value);
    case Setting::tempo:
        return setTempo(value);
    case Setting::maxInterval:
        return setMaxInterval(value);
    case Setting::lowestNote:
        return setLowestNote(value);
    case Setting::highestNote:
        return setHighestNote(value);
    case Setting::volume:
        return setVolume(value);
    case Setting::duration:
        return setDuration(value);
    case Setting::instrument:
        return setInstrument(value);
    case Setting::learningMode:
        return setLearningMode(value);
    case Setting::scaleMode:
        return setScaleMode(value);
    case Setting::tones:
        return setTones(value);
    case Setting::inversion:
        return setInversion(value);
    case Setting::scaleDirection:
        return setScaleDirection(value);
    case Setting::scaleNotes:
        return setScaleNotes(value);
    }
    return *this;
}

void MainWindow::saveSettings() {
    if (const auto failure = exercise_->saveSettings()) {
        showException(*failure);
    }
}

void MainWindow::loadSettings() {
    const SettingsRead read = exercise_->readSettings();
    for (const auto& [setting, value] : read.values) {
        setSetting(setting, value);
    }
    if (read.failure) {
        showException(*read.failure);
        applyDefaults();
    }
}

void MainWindow::applyDefaults() {
    const ExerciseSettings defaults;
    for (const Setting setting : defaultsOrder) {
        // Only the command handler clears the old scale's mark; here it may be set from the
        // values read before the failure.
        if (setting == Setting::scaleMode) {
            checkItem(firstScaleCommand + settings().scaleMode, false);
        }
        setSetting(setting, defaults.*settingKey(setting).field);
    }
}
