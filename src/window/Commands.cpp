// The command handler: each menu item, button and accelerator goes to the exercise, a dialog or
// the help, and the window shows what the exercise reports.
#include "MainWindow.h"

#include "HelpWindow.h"
#include "StatusStrip.h"
#include "StringTable.h"

namespace {

// Inclusive at both ends.
bool between(int id, int first, int last) {
    return id >= first && id <= last;
}

} // namespace

// Menu choices are tried before the switch, so an id that chooseFromMenu takes never reaches it.
// An interval answer returns false only when the report's verdict is otherKind.
bool MainWindow::command(int id) {
    if (between(id, firstIntervalAnswer, lastIntervalAnswer)) {
        // Interval ids map to zero-based answers: firstIntervalAnswer gives 0, the next id gives
        // 1, and so on.
        const ExerciseReport report = exercise_->answerInterval(id - firstIntervalAnswer);
        showReport(report);
        return report.verdict != Verdict::otherKind;
    }
    if (between(id, firstCategoryAnswer, lastCategoryAnswer)) {
        showReport(exercise_->answerCategory(id - firstCategoryAnswer));
        return false;
    }
    // An empty result means the id is not a menu choice. Any value, true or false, ends the
    // dispatch here.
    if (const std::optional<bool> handled = chooseFromMenu(id)) {
        return *handled;
    }
    switch (id) {
    case playCommand:
        showReport(exercise_->replay());
        return true;
    case showCommand:
        showReport(exercise_->showAnswer());
        return true;
    case nextCommand:
        showReport(exercise_->next());
        return true;
    case scaleCommand:
        showReport(exercise_->playIntervalScale());
        return false;
    case instrumentCommand:
        runInstrumentDialog();
        return false;
    case openCommand:
        openScores();
        return true;
    case saveCommand:
        saveScoresCommand();
        return true;
    case saveAsCommand:
        saveScoresAs();
        return true;
    case usingHelpCommand:
        // Without a help file the window is not shown, but the status text is still set.
        if (helpAvailable_) {
            helpWindow_->showUsingHelp();
        }
        strip_->setStatusText(loadString(usingHelpText));
        return true;
    case productInfoCommand:
        runProductInfo();
        return false;
    case noteRangeCommand:
        runNoteRangeDialog();
        return false;
    case tempoCommand:
        runTempoDialog();
        return false;
    case harmonicIntervalsCommand:
        exercise_->toggleHarmonicIntervals();
        showSettings();
        return true;
    // Unknown ids give false.
    default:
        return false;
    }
}

// Only the index and general help ids act, and only when help is available; every other id is
// ignored.
void MainWindow::systemCommand(int id) {
    if (!helpAvailable_) {
        return;
    }
    if (id == helpIndexCommand) {
        helpWindow_->showIndex();
    } else if (id == generalHelpCommand) {
        helpWindow_->showGeneralHelp();
    }
}
