#include "MainWindow.h"

#include "Accelerators.h"
#include "CrashLog.h"
#include "HelpWindow.h"
#include "Icon.h"
#include "MenuBar.h"
#include "MenuTable.h"
#include "SequencerDevice.h"
#include "Statistics.h"
#include "StringTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr int intervalButtonsPerRow = 6;
const QColor paleGrey(204, 204, 204);

void setWindowId(QWidget* widget, int id) {
    widget->setProperty("windowId", id);
}

// A plain 1-pixel line: the separator above the status strip and the bar between its panes.
QFrame* makeLine(QWidget* parent, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    if (shape == QFrame::HLine) {
        line->setFixedHeight(1);
    } else {
        line->setFixedWidth(1);
    }
    return line;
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
    setTextsAndSizes();
    layOutGroups();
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
    for (auto& [id, button] : buttons_) {
        button->removeEventFilter(this);
        button->disconnect(this);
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

    auto* frameBody = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(frameBody);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);

    clientCanvas_ = new QWidget(frameBody);
    setWindowId(clientCanvas_, mainClientCanvasId);
    controlsCanvas_ = new QGroupBox(clientCanvas_);
    setWindowId(controlsCanvas_, controlsCanvasId);
    intervalsCanvas_ = new QGroupBox(clientCanvas_);
    setWindowId(intervalsCanvas_, intervalsCanvasId);
    categoriesCanvas_ = new QGroupBox(clientCanvas_);
    setWindowId(categoriesCanvas_, categoriesCanvasId);

    auto makeButton = [this](int id, QWidget* parent) {
        auto* button = new QPushButton(parent);
        setWindowId(button, id);
        button->setObjectName(QStringLiteral("button%1").arg(id));
        buttons_[id] = button;
        return button;
    };
    for (int id : {playCommand, nextCommand, showCommand}) {
        makeButton(id, controlsCanvas_);
    }
    for (int id = firstIntervalAnswer; id <= lastIntervalAnswer; ++id) {
        makeButton(id, intervalsCanvas_);
    }
    makeButton(scaleCommand, intervalsCanvas_);
    for (int id = firstCategoryAnswer; id <= lastCategoryAnswer; ++id) {
        makeButton(id, categoriesCanvas_);
    }

    QFrame* separator = makeLine(frameBody, QFrame::HLine);

    statusStrip_ = new QWidget(frameBody);
    setWindowId(statusStrip_, statusStripId);
    statusText_ = new QLabel(statusStrip_);
    setWindowId(statusText_, statusTextId);
    scoreText_ = new QLabel(statusStrip_);
    setWindowId(scoreText_, scoreTextId);

    bodyLayout->addWidget(clientCanvas_, 1);
    bodyLayout->addWidget(separator);
    bodyLayout->addWidget(statusStrip_);
    setCentralWidget(frameBody);
}

void MainWindow::setTextsAndSizes() {
    clientCanvas_->setAutoFillBackground(true);
    QPalette palette = clientCanvas_->palette();
    palette.setColor(QPalette::Window, paleGrey);
    clientCanvas_->setPalette(palette);

    // The strip keeps the height of its first text; its left pane is five times the right one.
    statusText_->setText(loadString(pressPlayText));
    scoreText_->setText(QStringLiteral(" "));
    auto* stripLayout = new QHBoxLayout(statusStrip_);
    stripLayout->setContentsMargins(4, 0, 4, 0);
    QFrame* splitBar = makeLine(statusStrip_, QFrame::VLine);
    stripLayout->addWidget(statusText_, 50);
    stripLayout->addWidget(splitBar);
    stripLayout->addWidget(scoreText_, 10);
    for (QLabel* label : {statusText_, scoreText_}) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    statusStrip_->setFixedHeight(statusText_->minimumSizeHint().height());
    // The score pane is one sixth of the strip, but never narrower than a whole score line or
    // an answer button's statistics; the status pane keeps room for its longest text.
    scoreText_->setMinimumWidth(std::max(
        scoreText_->fontMetrics().horizontalAdvance(QString::fromStdString(scoreLine(1.0))),
        widestStatisticsLine()));
    statusText_->setMinimumWidth(
        statusText_->fontMetrics().horizontalAdvance(loadString(intervalScaleText)));

    // Every category and control button has the size "Half diminished" needs; every interval
    // button and Scale the size of "major 10th".
    auto fixToSize = [this](int id, QSize size) { buttons_.at(id)->setFixedSize(size); };
    QPushButton* widest = buttons_.at(halfDiminishedButton);
    setButtonText(halfDiminishedButton, loadString(categoryName(3)));
    const QSize categorySize = widest->sizeHint();
    for (int n : {0, 1, 2, 4}) {
        setButtonText(categoryAnswer(n), loadString(categoryName(n)));
        fixToSize(categoryAnswer(n), categorySize);
    }
    fixToSize(halfDiminishedButton, categorySize);
    setButtonText(playCommand, loadString(playButtonText));
    setButtonText(showCommand, loadString(showButtonText));
    setButtonText(nextCommand, loadString(nextButtonText));

    QPushButton* tenth = buttons_.at(majorTenthButton);
    setButtonText(majorTenthButton, loadString(majorTenthButton));
    const QSize intervalSize = tenth->sizeHint();
    for (int id = firstIntervalAnswer; id <= lastIntervalAnswer; ++id) {
        setButtonText(id, loadString(id));
        fixToSize(id, intervalSize);
    }
    setButtonText(scaleCommand, loadString(scaleCommand));
    fixToSize(scaleCommand, intervalSize);
    for (int id : {playCommand, showCommand, nextCommand}) {
        fixToSize(id, categorySize);
    }

    categoriesCanvas_->setTitle(loadString(categoriesGroupText));
    controlsCanvas_->setTitle(loadString(controlsGroupText));
    intervalsCanvas_->setTitle(loadString(intervalsGroupText));
}

void MainWindow::layOutGroups() {
    // Buttons stand in decks in the order of their creation: one row each for the categories
    // and the controls, three rows of six for the intervals and Scale.
    auto* categories = new QHBoxLayout(categoriesCanvas_);
    for (int id = firstCategoryAnswer; id <= lastCategoryAnswer; ++id) {
        categories->addWidget(buttons_.at(id));
    }
    auto* controls = new QHBoxLayout(controlsCanvas_);
    for (int id : {playCommand, nextCommand, showCommand}) {
        controls->addWidget(buttons_.at(id));
    }
    auto* intervals = new QGridLayout(intervalsCanvas_);
    std::vector<int> intervalDeck;
    for (int id = firstIntervalAnswer; id <= lastIntervalAnswer; ++id) {
        intervalDeck.push_back(id);
    }
    intervalDeck.push_back(scaleCommand);
    for (std::size_t index = 0; index < intervalDeck.size(); ++index) {
        const int position = static_cast<int>(index);
        intervals->addWidget(buttons_.at(intervalDeck[index]), position / intervalButtonsPerRow,
                             position % intervalButtonsPerRow);
    }

    // Scales and Chords on top, Intervals below, Controls at the bottom, flush left, each at
    // its own minimum size.
    auto* client = new QVBoxLayout(clientCanvas_);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    for (QGroupBox* group : {categoriesCanvas_, intervalsCanvas_, controlsCanvas_}) {
        group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        client->addWidget(group, 0, Qt::AlignLeft);
    }
    client->addStretch(1);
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
    for (auto& [id, button] : buttons_) {
        connect(button, &QPushButton::clicked, this,
                [this, id = id] { guarded([this, id] { command(id); }); });
    }
    // The 22 answer buttons get the previews and the hover statistics; Play, Show, Next and
    // Scale do not.
    std::vector<int> mouseOrder;
    for (int id = firstIntervalAnswer; id <= lastIntervalAnswer; ++id) {
        mouseOrder.push_back(id);
    }
    for (int id :
         {halfDiminishedButton, majorButton, dominantButton, minorButton, diminishedButton}) {
        mouseOrder.push_back(id);
    }
    for (int id : mouseOrder) {
        QPushButton* button = buttons_.at(id);
        button->setMouseTracking(true);
        button->installEventFilter(this);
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
    return statusText_->text();
}

QString MainWindow::scoreText() const {
    return scoreText_->text();
}

void MainWindow::setStatusText(const QString& text) {
    statusText_->setText(text);
}

void MainWindow::setScoreText(const QString& text) {
    scoreText_->setText(text);
}

void MainWindow::setButtonText(int id, const QString& text) {
    QPushButton* target = buttons_.at(id);
    target->setText(mnemonicText(text));
    // Alt with a letter opens the menu of that letter: a button whose mnemonic is the same
    // letter keeps its underline but not the key, since Qt would let neither act.
    static const QList<QKeySequence> menuKeys = [] {
        QList<QKeySequence> keys;
        for (const MenuItem& item : mainMenu()) {
            keys.append(QKeySequence::mnemonic(mnemonicText(QString::fromUtf8(item.text))));
        }
        return keys;
    }();
    if (menuKeys.contains(target->shortcut())) {
        target->setShortcut(QKeySequence());
    }
}

QPushButton* MainWindow::button(int id) const {
    const auto found = buttons_.find(id);
    return found == buttons_.end() ? nullptr : found->second;
}

void MainWindow::checkItem(int id, bool checked) {
    menuBar_->checkItem(id, checked);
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
        setButtonText(showCommand, loadString(showButtonText));
    }
    if (report.status) {
        setStatusText(loadString(*report.status));
    }
    if (report.shownAnswer) {
        setButtonText(showCommand, loadString(*report.shownAnswer));
    }
    if (report.ratio) {
        setScoreText(QString::fromStdString(scoreLine(*report.ratio)));
    }
    showFailure(report.soundGone);
}
