// The command handler and the exercise cycle: Next draws and plays a question, an answer is
// judged and counted and followed at once by Next (right) or Play (wrong).
#include "MainWindow.h"

#include "HelpWindow.h"
#include "MenuBar.h"
#include "MenuTable.h"
#include "MusicTables.h"
#include "Statistics.h"
#include "StringTable.h"

#include <QPushButton>

namespace {

// "File saved as %s" with the file's name in place of its first "%s".
QString fileSavedStatus(const QString& name) {
    QString text = loadString(fileSavedText);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0) {
        text.replace(at, 2, name);
    }
    return text;
}

bool between(int id, int first, int last) {
    return id >= first && id <= last;
}

} // namespace

bool MainWindow::command(int id) {
    if (between(id, firstIntervalAnswer, lastIntervalAnswer)) {
        if (settings_.learningMode != intervalsMode) {
            setStatusText(QStringLiteral("Guess the current scale or chord"));
            return false;
        }
        judgeInterval(id - firstIntervalAnswer);
        return true;
    }
    if (between(id, firstCategoryAnswer, lastCategoryAnswer)) {
        if (settings_.learningMode == intervalsMode) {
            setStatusText(QStringLiteral("Guess the current interval"));
        } else {
            judgeCategory(id - firstCategoryAnswer);
        }
        return false;
    }
    if (between(id, firstScaleCommand, lastScaleCommand)) {
        checkItem(firstScaleCommand + settings_.scaleMode, false);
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
        setStatusText(QStringLiteral("Hear that again"));
        playQuestion();
        return true;
    case showCommand: {
        setStatusText(loadString(showAnswerText));
        const int answer = settings_.learningMode == intervalsMode
                               ? intervalAnswer(question_.currentInterval)
                               : categoryName(question_.currentCategory);
        setButtonText(showCommand, loadString(answer));
        return true;
    }
    case nextCommand:
        next();
        return true;
    case scaleCommand:
        setStatusText(QStringLiteral("Playing the scale from which intervals are choosen"));
        playScaleFromSettings(settings_.scaleMode,
                              scaleNoteCount(settings_.scaleMode, question_.currentInterval));
        return false;
    case instrumentCommand:
        runInstrumentDialog();
        return false;
    case openCommand:
        openScores();
        return true;
    case saveCommand:
        if (saveScores(scoreFileName_)) {
            setStatusText(fileSavedStatus(scoreFileName_));
        }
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

void MainWindow::next(ScoreLineAfter after) {
    setButtonText(showCommand, QStringLiteral("~Show"));
    question_.rootNote = drawRoot(settings_, exerciseSpan(), random_);

    float ratio = 0.0F;
    if (settings_.learningMode == intervalsMode) {
        setStatusText(QStringLiteral("Guess interval"));
        float weights[intervalCount] = {};
        ratio = intervalWeights(weights);
        drawInterval(weights);
    } else {
        setStatusText(settings_.learningMode == chordsMode ? QStringLiteral("Guess chord")
                                                           : QStringLiteral("Guess scale"));
        ratio = successRatio();
        nextCategory();
    }
    // After a right answer the line shows the ratio unrounded, as after a wrong one.
    showScoreLine(after == ScoreLineAfter::answer ? unroundedSuccessRatio(settings_, scores_)
                                                  : static_cast<double>(ratio));
    player_->setMicrosecondsPerQuarter(tempoForRatio(ratio));
    playQuestion();
}

void MainWindow::showScoreLine(double ratio) {
    setScoreText(QString::fromStdString(scoreLine(ratio)));
}

void MainWindow::judgeInterval(int answered) {
    const int asked = question_.currentInterval;
    if (asked < 0 || asked >= intervalCount) {
        return;
    }
    scores_.scores[asked] += ScorePair{0, 1};
    auto& confusion = scores_.intervalConfusion[asked][answered];
    confusion = addCounts(confusion, 1);
    showScoreLine(unroundedSuccessRatio(settings_, scores_));
    if (answered == asked) {
        scores_.scores[asked] += ScorePair{1, 0};
        next(ScoreLineAfter::answer);
    } else {
        command(playCommand);
    }
}

void MainWindow::judgeCategory(int answered) {
    const int asked = question_.currentCategory;
    if (asked < 0 || asked >= categoryCount) {
        return;
    }
    auto& counts =
        settings_.learningMode == chordsMode ? scores_.chordConfusion : scores_.scaleConfusion;
    counts[asked][answered] = addCounts(counts[asked][answered], 1);
    showScoreLine(unroundedSuccessRatio(settings_, scores_));
    if (answered == asked) {
        setStatusText(QStringLiteral("Correct, listen to next chord or scale"));
        next(ScoreLineAfter::answer);
    } else {
        setStatusText(QStringLiteral("Listen to chord or scale again"));
        command(playCommand);
    }
}

void MainWindow::openScores() {
    const QString chosen =
        services_.chooseFile(this, {WindowServices::FileDialogKind::open, loadString(openFileTitle),
                                    loadString(openButtonText), QStringLiteral("*.SCR")});
    if (!chosen.isEmpty()) {
        loadScores(chosen);
    }
}

void MainWindow::saveScoresAs() {
    setStatusText(loadString(saveFileAsText));
    const QString chosen = services_.chooseFile(this, {WindowServices::FileDialogKind::saveAs,
                                                       loadString(saveFileAsText),
                                                       loadString(saveFileAsText), scoreFileName_});
    if (chosen.isEmpty()) {
        return;
    }
    if (saveScores(chosen)) {
        setStatusText(fileSavedStatus(chosen));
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
