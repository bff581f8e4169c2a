// The File menu: the exercise keeps the scores and their file; the window asks for the file's
// name, tells what went wrong, and after a failed save lets the user try again.
#include "MainWindow.h"

#include "StatusStrip.h"
#include "StringTable.h"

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

} // namespace

void MainWindow::loadScores(const QString& name) {
    if (const auto failure = exercise_->loadScores(name)) {
        showException(*failure);
    }
}

bool MainWindow::saveScores(const QString& name) {
    return saveScoresUntilDone(false, name) == SaveEnd::saved;
}

MainWindow::SaveEnd MainWindow::saveScoresUntilDone(bool closing, const QString& name) {
    using Choice = WindowServices::SaveChoice;
    for (;;) {
        const auto failure = exercise_->saveScores(name);
        if (!failure) {
            return SaveEnd::saved;
        }
        Choice choice = closing ? Choice::discard : Choice::cancel;
        if (services_.askAfterFailedSave) {
            choice = services_.askAfterFailedSave(this, *failure, closing);
        } else {
            showException(*failure);
        }
        if (choice == Choice::cancel) {
            return SaveEnd::cancelled;
        }
        if (choice == Choice::discard) {
            return SaveEnd::discarded;
        }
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

void MainWindow::saveScoresCommand() {
    const QString name = scoreFileName();
    if (saveScores(name)) {
        strip_->setStatusText(fileSavedStatus(name));
    }
}

void MainWindow::saveScoresAs() {
    strip_->setStatusText(loadString(saveFileAsText));
    const QString chosen = services_.chooseFile(
        this, {WindowServices::FileDialogKind::saveAs, loadString(saveFileAsText),
               loadString(saveFileAsText), scoreFileName()});
    if (chosen.isEmpty()) {
        return;
    }
    if (saveScores(chosen)) {
        strip_->setStatusText(fileSavedStatus(chosen));
    }
}
