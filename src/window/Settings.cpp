// The settings as the menu shows them: the items that choose a value send it to the exercise, and
// the check marks and the category answers' enabling follow what the exercise then holds. The
// profile and its defaults are the exercise's own; the window only tells a profile it could not
// write.
#include "MainWindow.h"

#include "AnswerPanel.h"
#include "MenuBar.h"
#include "MusicTables.h"

#include <QPushButton>

#include <vector>

namespace {

// A menu item that chooses one value of a setting.
struct SettingChoice {
    int id;
    Setting setting;
    std::int32_t value;
};

// Every such item, group by group.
const std::vector<SettingChoice>& settingChoices() {
    static const std::vector<SettingChoice> choices = [] {
        std::vector<SettingChoice> all;
        for (const int mode : {scalesMode, chordsMode, intervalsMode}) {
            all.push_back({mode, Setting::learningMode, mode});
        }
        for (int row = 0; row < scaleCount; ++row) {
            all.push_back({scaleModeCommand(row), Setting::scaleMode, row});
        }
        for (const int notes : {3, 5, 7, octaveScaleNotes}) {
            all.push_back({scaleNotesBase + notes, Setting::scaleNotes, notes});
        }
        for (int tones = threeTonesCommand; tones <= fiveTonesCommand; ++tones) {
            all.push_back({tones, Setting::tones, tones - tonesBase});
        }
        for (int inversion = noInversionCommand; inversion <= randomInversionCommand; ++inversion) {
            all.push_back({inversion, Setting::inversion, inversion - inversionBase});
        }
        for (const int style : {harmonicChordsCommand, arpeggioChordsCommand}) {
            all.push_back({style, Setting::arpeggioChords, style - harmonicChordsCommand});
        }
        for (const int direction : {ascendingCommand, descendingCommand}) {
            all.push_back({direction, Setting::scaleDirection, direction - ascendingCommand});
        }
        return all;
    }();
    return choices;
}

// The value whose item shows a held setting: a count that stands for Octave shows as Octave.
std::int32_t shownValue(Setting setting, const ExerciseSettings& held) {
    const std::int32_t value = held.*settingKey(setting).field;
    return setting == Setting::scaleNotes && standsForOctave(value) ? octaveScaleNotes : value;
}

} // namespace

std::optional<bool> MainWindow::chooseFromMenu(int id) {
    for (const SettingChoice& choice : settingChoices()) {
        if (choice.id == id) {
            change(choice.setting, choice.value);
            // A scale or a direction reports its command handled; the other items do not.
            return choice.setting == Setting::scaleMode ||
                   choice.setting == Setting::scaleDirection;
        }
    }
    return std::nullopt;
}

void MainWindow::change(Setting setting, std::int32_t value) {
    const NewQuestion due = exercise_->set(setting, value);
    showSettings();
    if (due == NewQuestion::now) {
        command(nextCommand);
    } else if (due == NewQuestion::afterCommand) {
        postCommand(nextCommand);
    }
}

void MainWindow::showSettings() {
    const ExerciseSettings& held = settings();
    for (const SettingChoice& choice : settingChoices()) {
        menuBar_->checkItem(choice.id, shownValue(choice.setting, held) == choice.value);
    }
    menuBar_->checkItem(harmonicIntervalsCommand, held.harmonicIntervals != 0);

    const std::optional<CategoryAnswers> asked = exercise_->categoryAnswers();
    if (asked) {
        answers_->button(diminishedButton)->setEnabled(asked->diminished);
        answers_->button(dominantButton)->setEnabled(asked->seventhChords);
        answers_->button(halfDiminishedButton)->setEnabled(asked->seventhChords);
    }
}

void MainWindow::saveSettings() {
    showFailure(exercise_->saveSettings());
}
