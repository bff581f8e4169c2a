// The window's scores and their file. A name that holds no file yet becomes the current one,
// and the first save creates it. A file that is there but is not a score file is never taken
// as the score file, and never written over; a save that fails says so, naming the file.
#include "MainWindow.h"

#include "FileSaving.h"

#include <QFileInfo>

namespace {

QString absolute(const QString& name) {
    return QFileInfo(name).absoluteFilePath();
}

} // namespace

void MainWindow::loadScores(const QString& name) {
    const QString chosen = name.isEmpty() ? scoreFileName_ : name;
    ScoreTables tables = scores_;
    const ScoreFileRead found = readScoreFile(chosen, tables);
    if (found.kind == ScoreFileKind::none || found.kind == ScoreFileKind::scores) {
        scoreFileName_ = chosen;
        scores_ = tables;
        removeSaveLeftovers(chosen);
        return;
    }
    const QString reason = found.kind == ScoreFileKind::notScores
                               ? QStringLiteral("This is not a score file")
                               : found.error;
    // Opening another file keeps the current one; the current one itself (at the start) stays
    // the score file but is not written over.
    const QString text = absolute(chosen) == absolute(scoreFileName_)
                             ? QStringLiteral("loadScores:%1: %2, so it is not written over.")
                                   .arg(absolute(chosen), reason)
                             : QStringLiteral("loadScores:%1: %2. The scores stay with %3.")
                                   .arg(absolute(chosen), reason, absolute(scoreFileName_));
    showException(SonabrixException(text.toStdString(), 0, false));
}

bool MainWindow::saveScores(const QString& name) {
    if (!name.isEmpty()) {
        scoreFileName_ = name;
    }
    return saveScoresUntilDone(false) == SaveEnd::saved;
}

MainWindow::SaveEnd MainWindow::saveScoresUntilDone(bool closing) {
    using Choice = WindowServices::SaveChoice;
    for (;;) {
        QString error;
        if (saveScoreFile(scoreFileName_, scores_, &error)) {
            return SaveEnd::saved;
        }
        const SonabrixException failure(
            QStringLiteral("saveScores:%1: %2").arg(absolute(scoreFileName_), error).toStdString(),
            0, true);
        Choice choice = closing ? Choice::discard : Choice::cancel;
        if (services_.askAfterFailedSave) {
            choice = services_.askAfterFailedSave(this, failure, closing);
        } else {
            showException(failure);
        }
        if (choice == Choice::cancel) {
            return SaveEnd::cancelled;
        }
        if (choice == Choice::discard) {
            return SaveEnd::discarded;
        }
    }
}
