// The window's statistics and draws: thin members over the pure functions in Statistics.h.
#include "MainWindow.h"

#include "Statistics.h"

int MainWindow::exerciseSpan() const {
    return ::exerciseSpan(settings_, question_);
}

float MainWindow::intervalWeights(float weights[17]) const {
    return ::intervalWeights(settings_, scores_, weights);
}

float MainWindow::successRatio() const {
    return ::successRatio(settings_, scores_);
}

// Stores the drawn interval as the current question's interval before returning it, so the
// question and the caller always hold the same value.
int MainWindow::drawInterval(float weights[17]) {
    question_.currentInterval = ::drawInterval(settings_, weights, random_);
    return question_.currentInterval;
}

std::uint32_t MainWindow::tempoForRatio(float ratio) const {
    return ::tempoForRatio(settings_, ratio);
}

// Draws with the window's random_ and then records the category through setCategory, so the
// question holds what the caller gets back.
int MainWindow::nextCategory() {
    const int category = ::nextCategory(settings_, random_);
    setCategory(category);
    return category;
}

void MainWindow::setCategory(int category) {
    question_.currentCategory = category;
}
