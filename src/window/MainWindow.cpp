#include "MainWindow.h"

#include "Accelerators.h"
#include "AnswerPanel.h"
#include "CrashLog.h"
#include "HelpWindow.h"
#include "Icon.h"
#include "MenuBar.h"
#include "SequencerDevice.h"
#include "Statistics.h"
#include "StatusStrip.h"
#include "StringTable.h"
#include "WindowIdProperty.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// The 22 answer buttons, which get the previews and the hover statistics; Play, Show, Next and
// Scale do not.
std::vector<int> mouseHandledButtons() {
    std::vector<int> ids;
    for (int id = firstIntervalAnswer; id <= lastIntervalAnswer; ++id) {
        ids.push_back(id);
    }
    for (int id :
         {halfDiminishedButton, majorButton, dominantButton, minorButton, diminishedButton}) {
        ids.push_back(id);
    }
    return ids;
}

} // namespace

MainWindow::MainWindow(unsigned long windowId, WindowServices services)
    : services_(std::move(services)) {
    setWindowId(this, static_cast<int>(windowId));
    setWindowTitle(loadString(mainWindowTitle));
    setWindowIcon(sonabrixIcon());

    buildControls();
    exercise_ = std::make_unique<Exercise>(reportingSoundGone(services_.openDevice()));
    // The exercise starts before the window is shown: a score file it did not take is told
    // first, then a help file that can't serve, then a profile it could not read.
    const StartReport started = exercise_->start();
    showFailure(started.scoreFile);
    setTextsAndLayOut();
    setUpHelp();
    attachHandlers();
    showFailure(started.profile);
    showSettings();

    show();
    activateWindow();
    setFocus();
    showReport(exercise_->firstQuestion());
}

MainWindow::~MainWindow() {
    closing_ = true;
    if (!savedAtClose_) {
        saveSettings();
        saveScoresUntilDone(false);
    }
    answers_->disconnect(this);
    for (int id : mouseHandledButtons()) {
        answers_->button(id)->removeEventFilter(this);
    }
    try {
        exercise_->shutDownPlayer();
    } catch (const SonabrixException& failure) {
        keepFailure(failure);
    }
    exercise_.reset();
}

void MainWindow::buildControls() {
    menuBar_ = new MenuBar(
        this, [this](int id) { guarded([this, id] { command(id); }); },
        [this](int id) { guarded([this, id] { systemCommand(id); }); });

    // The client area, a thin line and the status strip, which keeps its own height.
    auto* frameBody = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(frameBody);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    answers_ = new AnswerPanel(frameBody);
    QFrame* separator = makeLine(frameBody, QFrame::HLine);
    strip_ = new StatusStrip(frameBody);
    bodyLayout->addWidget(answers_, 1);
    bodyLayout->addWidget(separator);
    bodyLayout->addWidget(strip_);
    setCentralWidget(frameBody);
}

void MainWindow::setTextsAndLayOut() {
    // The status pane keeps room for its longest text, the score pane for a whole score line
    // and each answer's statistics.
    strip_->setUp(loadString(pressPlayText), {loadString(intervalScaleText)}, widestScoreTexts());
    answers_->setTextsAndLayOut();
    // The frame fits the client area's groups and the strip.
    adjustSize();
}

void MainWindow::setUpHelp() {
    helpWindow_ = new HelpWindow(this);
    try {
        helpWindow_->addLibraries(services_.helpFileName);
        helpWindow_->setTitle(loadString(helpWindowTitle));
        helpWindow_->handleEventsFor(this);
    } catch (const SonabrixException& error) {
        showException(error);
        helpAvailable_ = false;
    }
}

void MainWindow::attachHandlers() {
    connect(answers_, &AnswerPanel::buttonClicked, this,
            [this](int id) { guarded([this, id] { command(id); }); });
    for (int id : mouseHandledButtons()) {
        QPushButton* answer = answers_->button(id);
        answer->setMouseTracking(true);
        answer->installEventFilter(this);
    }
    installAccelerators(this, [this](int id) { guarded([this, id] { command(id); }); });
}

void MainWindow::postCommand(int id) {
    QMetaObject::invokeMethod(
        this, [this, id] { guarded([this, id] { command(id); }); }, Qt::QueuedConnection);
}

void MainWindow::guarded(const std::function<void()>& callback) {
    // Once the window closes, nothing queued or typed may start another question.
    if (closing_) {
        return;
    }
    try {
        callback();
    } catch (const SonabrixException& failure) {
        keepFailure(failure);
        QCoreApplication::exit(1);
    } catch (...) {
        keepForeignFailure(std::current_exception());
        QCoreApplication::exit(1);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The exit's saves run while the window is still there, so that a failed save can be told
    // and the user can still choose Save as; the destructor saves only when no close came first.
    if (savingAtClose_) {
        event->ignore();
        return;
    }
    if (!savedAtClose_) {
        savingAtClose_ = true;
        saveSettings();
        const SaveEnd end = saveScoresUntilDone(true);
        savingAtClose_ = false;
        if (end == SaveEnd::cancelled) {
            event->ignore();
            return;
        }
        savedAtClose_ = true;
    }
    closing_ = true;
    event->accept();
    if (helpWindow_ != nullptr) {
        helpWindow_->close();
    }
    QCoreApplication::quit();
}

QString MainWindow::statusText() const {
    return strip_->statusText();
}

QString MainWindow::scoreText() const {
    return strip_->scoreText();
}

QPushButton* MainWindow::button(int id) const {
    return answers_->button(id);
}

void MainWindow::showException(const SonabrixException& error) {
    if (services_.showException) {
        services_.showException(this, error);
    }
}

void MainWindow::showFailure(const std::optional<SonabrixException>& failure) {
    if (failure) {
        showException(*failure);
    }
}

std::unique_ptr<SequencerDevice>
MainWindow::reportingSoundGone(std::unique_ptr<SequencerDevice> device) {
    if (device) {
        // The device is released before the window goes, so the window outlives every report.
        device->setOutputGoneListener([this](const SonabrixException& gone) {
            QMetaObject::invokeMethod(
                this, [this, gone] { guarded([&] { showException(gone); }); },
                Qt::QueuedConnection);
        });
    }
    return device;
}

void MainWindow::showReport(const ExerciseReport& report) {
    if (report.newQuestion) {
        answers_->setButtonText(showCommand, loadString(showButtonText));
    }
    if (report.status) {
        strip_->setStatusText(loadString(*report.status));
    }
    if (report.shownAnswer) {
        answers_->setButtonText(showCommand, loadString(*report.shownAnswer));
    }
    if (report.ratio) {
        strip_->setScoreText(QString::fromStdString(scoreLine(*report.ratio)));
    }
    showFailure(report.soundGone);
}
