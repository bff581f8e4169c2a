#pragma once

#include "Exercise.h"
#include "Ids.h"
#include "WindowServices.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class AnswerPanel;
class HelpWindow;
class MenuBar;
class StatusStrip;

enum class MouseAction { press, release, click, doubleClick };

// The program's one window: the answer panel with its buttons, the status strip, the menu and
// help. The exercise itself (settings, question, scores, player, its rules and its start) is its
// Exercise; the window turns clicks, keys and menu commands into the exercise's calls and shows
// what it reports: texts, the menu's check marks, the category answers' enabling, message boxes,
// dialogs and file dialogs.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(unsigned long windowId, WindowServices services);
    ~MainWindow() override;

    // Commands: menu items, buttons and accelerators all arrive here, and go to the exercise, a
    // dialog or the help; the window shows what the exercise reports.
    bool command(int id);

    // The answer buttons' mouse handling: previews and hover statistics.
    bool mouseClicked(QPushButton* button, Qt::MouseButton mouseButton, MouseAction action,
                      bool altHeld);
    bool mouseMoved(QPushButton* button);

    // What the user sees and what the window holds, for tests and the dialogs.
    Exercise& exercise() { return *exercise_; }
    const ExerciseSettings& settings() const { return exercise_->settings(); }
    const CurrentQuestion& question() const { return exercise_->question(); }
    const ScoreTables& scores() const { return exercise_->scores(); }
    const QString& scoreFileName() const { return exercise_->scoreFileName(); }
    QString statusText() const;
    QString scoreText() const;
    QPushButton* button(int id) const;
    MenuBar& menu() const { return *menuBar_; }
    bool helpAvailable() const { return helpAvailable_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setTextsAndLayOut();
    void setUpHelp();
    // The longest lines the score pane shows: a whole score line and each answer's statistics.
    static QStringList widestScoreTexts();
    void attachHandlers();

    // Queues a command that runs after the current command has returned.
    void postCommand(int id);

    // Shows what a step of the exercise reported: a new question takes the answer off Show, an
    // answer shown goes on it, the texts go to the status strip, a sound output gone for now
    // into a box.
    void showReport(const ExerciseReport& report);
    // A failure the exercise reported, in a box.
    void showFailure(const std::optional<SonabrixException>& failure);
    // Has the device's reports of a sound output gone, which come after the play and on the
    // device's own thread, shown as a box on the window's thread like those that come at once.
    std::unique_ptr<SequencerDevice> reportingSoundGone(std::unique_ptr<SequencerDevice> device);
    // The menu's check marks and the category answers' enabling, from the settings the exercise
    // holds: in each group exactly the item of the held value is checked.
    void showSettings();
    // A setting the user chose goes to the exercise, the marks follow, and a new question comes
    // when the change asks for one.
    void change(Setting setting, std::int32_t value);
    // A menu item that chooses a setting's value: gives the command's result, or nothing when the
    // id is no such item.
    std::optional<bool> chooseFromMenu(int id);
    void saveSettings();

    // Scores. A failed save is told and may be retried; gives whether the file was written. A
    // named file becomes the score file only once it was written.
    void loadScores(const QString& name);
    bool saveScores(const QString& name);
    void openScores();
    void saveScoresCommand();
    void saveScoresAs();
    enum class SaveEnd { saved, cancelled, discarded };
    // Saves to the named file (empty: the current score file) until it works or the user stops
    // trying.
    SaveEnd saveScoresUntilDone(bool closing, const QString& name = QString());
    void runInstrumentDialog();
    void runNoteRangeDialog();
    void runTempoDialog();
    void runProductInfo();
    void systemCommand(int id);

    void showException(const SonabrixException& error);
    // Runs one of our callbacks from Qt's event dispatch: an exception must not cross Qt's
    // code, so it is kept for main and the event loop is left.
    void guarded(const std::function<void()>& callback);

    WindowServices services_;

    MenuBar* menuBar_ = nullptr;
    AnswerPanel* answers_ = nullptr;
    StatusStrip* strip_ = nullptr;
    std::unique_ptr<Exercise> exercise_;
    HelpWindow* helpWindow_ = nullptr;
    bool helpAvailable_ = true;

    // The answer button that saw the secondary button's press, so that its release makes a click.
    QObject* pressedForPreview_ = nullptr;
    bool closing_ = false;
    // The exit's saves ran when the window closed, or are running with a message box up.
    bool savedAtClose_ = false;
    bool savingAtClose_ = false;
};
