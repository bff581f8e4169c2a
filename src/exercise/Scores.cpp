// The window's scores and their file. Failures of the file are silent: the counts stay as
// they are, and the name given becomes the current one all the same.
#include "MainWindow.h"

void MainWindow::loadScores(const QString& name) {
    if (!name.isEmpty()) {
        scoreFileName_ = name;
    }
    loadScoreFile(scoreFileName_, scores_);
}

void MainWindow::saveScores(const QString& name) {
    if (!name.isEmpty()) {
        scoreFileName_ = name;
    }
    saveScoreFile(scoreFileName_, scores_);
}
