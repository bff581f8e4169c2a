// The command handler: each menu item, button and accelerator goes to the exercise, a setter, a
// dialog or the help, and the window shows what the exercise reports.
#include "MainWindow.h"

#include "HelpWindow.h"
#include "MenuBar.h"
#include "MenuTable.h"
#include "StringTable.h"

#include <QPushButton>

namespace {

bool between(int id, int first, int last) {
    return id >= first && id <= last;
}

} // namespace

bool MainWindow::command(int id) {
    if (between(id, firstIntervalAnswer, lastIntervalAnswer)) {
        const ExerciseReport report = exercise_->answerInterval(id - firstIntervalAnswer);
        showReport(report);
        return report.verdict != Verdict::otherKind;
    }
    if (between(id, firstCategoryAnswer, lastCategoryAnswer)) {
        showReport(exercise_->answerCategory(id - firstCategoryAnswer));
        return false;
    }
    if (between(id, firstScaleCommand, lastScaleCommand)) {
        checkItem(firstScaleCommand + settings().scaleMode, false);
        setScaleMode(id - firstScaleCommand);
        return true;
    }
    if (between(id, threeTonesCommand, fiveTonesCommand)) {
        setTones(id - tonesBase);
        return false;
    }
    if (between(id, noInversionCommand, randomInversionCommand)) {
        setInversion(id - inversionBase);
        return false;
    }
    switch (id) {
    case playCommand:
        showReport(exercise_->replay());
        return true;
    case showCommand: {
        setStatusText(loadString(showAnswerText));
        const int answer = settings().learningMode == intervalsMode
                               ? intervalAnswer(question().currentInterval)
                               : categoryName(question().currentCategory);
        setButtonText(showCommand, loadString(answer));
        return true;
    }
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
    case ascendingCommand:
    case descendingCommand:
        setScaleDirection(id - ascendingCommand);
        return true;
    case usingHelpCommand:
        if (helpAvailable_) {
            helpWindow_->showUsingHelp();
        }
        setStatusText(loadString(usingHelpText));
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
        setHarmonicIntervals(menuBar_->isItemChecked(harmonicIntervalsCommand) ? 0 : 1);
        return true;
    case scalesMode:
    case chordsMode:
    case intervalsMode:
        setLearningMode(id);
        postCommand(nextCommand);
        return false;
    case threeNotesCommand:
    case fiveNotesCommand:
    case sevenNotesCommand:
    case octaveCommand:
        setScaleNotes(id - scaleNotesBase);
        return false;
    case harmonicChordsCommand:
    case arpeggioChordsCommand:
        setArpeggioChords(id - harmonicChordsCommand);
        return false;
    default:
        return false;
    }
}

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
