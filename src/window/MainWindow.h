#pragma once

#include "Exercise.h"
#include "Ids.h"
#include "WindowServices.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class HelpWindow;
class MenuBar;

enum class MouseAction { press, release, click, doubleClick };

// The program's one window: the answer buttons, the controls, the status strip, the menu and
// help. The exercise itself (settings, question, scores, player) is its Exercise; the window
// hands it each command and shows what it reports, and keeps the menu's check marks and the
// category answers' enabling in step with the settings.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(unsigned long windowId, WindowServices services);
    ~MainWindow() override;

    // Commands: menu items, buttons and accelerators all arrive here. A sent command is this
    // direct call; postCommand queues one that runs after the current command has returned.
    bool command(int id);
    void postCommand(int id);

    // The answer buttons' mouse handling: previews and hover statistics.
    bool mouseClicked(QPushButton* button, Qt::MouseButton mouseButton, MouseAction action,
                      bool altHeld);
    bool mouseMoved(QPushButton* button);

    // Settings: each stores its value in the exercise and keeps the menu's check marks and the
    // category buttons in step; each returns the window so that calls chain.
    int harmonicIntervals() const { return settings().harmonicIntervals; }
    MainWindow& setHarmonicIntervals(int value);
    MainWindow& setArpeggioChords(int value);
    MainWindow& setTempo(int value);
    MainWindow& setMaxInterval(int value);
    MainWindow& setLowestNote(int value);
    MainWindow& setHighestNote(int value);
    MainWindow& setVolume(int value);
    MainWindow& setDuration(int value);
    MainWindow& setInstrument(int value);
    MainWindow& setLearningMode(int value);
    MainWindow& setScaleMode(int value);
    MainWindow& setTones(int value);
    MainWindow& setInversion(int value);
    MainWindow& setScaleDirection(int value);
    MainWindow& setScaleNotes(int value);
    void enableAnswerButtons();

    // Statistics and draws: the exercise's.
    int exerciseSpan() const { return exercise_->exerciseSpan(); }
    float intervalWeights(float weights[intervalCount]) const {
        return exercise_->intervalWeights(weights);
    }
    float successRatio() const { return exercise_->successRatio(); }
    int drawInterval(float weights[intervalCount]) { return exercise_->drawInterval(weights); }
    std::uint32_t tempoForRatio(float ratio) const { return exercise_->tempoForRatio(ratio); }
    int nextCategory() { return exercise_->nextCategory(); }
    void setCategory(int category) { exercise_->setCategory(category); }

    // Question playback: the exercise plays; a sound output gone for now is told in a box.
    void playScale(int root, int row, int count, int descending);
    void playChord(int root, int category, int tones, int inversion, int arpeggio, int descending);
    void playInterval(int root, int semitones);
    void playScaleFromSettings(int row, int count);
    void playChordFromSettings(int category);
    void playIntervalFromSettings(int semitones);
    void playQuestion();
    int inversionToPlay() { return exercise_->inversionToPlay(); }

    // Scores and the profile. A failed save is told and may be retried; gives whether the
    // file was written. A named file becomes the score file only once it was written.
    void loadScores(const QString& name);
    bool saveScores(const QString& name);
    void loadSettings();
    void saveSettings();

    // What the user sees and what the window holds, for tests and the dialogs.
    Exercise& exercise() { return *exercise_; }
    const ExerciseSettings& settings() const { return exercise_->settings(); }
    const CurrentQuestion& question() const { return exercise_->question(); }
    const ScoreTables& scores() const { return exercise_->scores(); }
    const QString& scoreFileName() const { return exercise_->scoreFileName(); }
    RandomGenerator& random() { return exercise_->random(); }
    QString statusText() const;
    QString scoreText() const;
    QPushButton* button(int id) const;
    MenuBar& menu() const { return *menuBar_; }
    bool helpAvailable() const { return helpAvailable_; }
    HelpWindow* helpWindow() const { return helpWindow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setTextsAndSizes();
    void layOutGroups();
    void setUpHelp();
    // The width of the longest statistics line that resting on an answer button shows.
    int widestStatisticsLine() const;
    void attachHandlers();

    // Shows what a step of the exercise reported: a new question takes the answer off Show,
    // the texts go to the status strip, a sound output gone for now into a box.
    void showReport(const ExerciseReport& report);
    void showSoundGone(const SoundGone& gone);
    // Has the device's reports of a sound output gone, which come after the play and on the
    // device's own thread, shown as a box on the window's thread like those that come at once.
    std::unique_ptr<SequencerDevice> reportingSoundGone(std::unique_ptr<SequencerDevice> device);
    // The setter of a setting, for the profile and its defaults.
    MainWindow& setSetting(Setting setting, int value);
    void applyDefaults();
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

    void setStatusText(const QString& text);
    // A button's text from the program's form, "~" marking the mnemonic.
    void setButtonText(int id, const QString& text);
    void setScoreText(const QString& text);
    void checkItem(int id, bool checked);
    void showException(const SonabrixException& error);
    // Runs one of our callbacks from Qt's event dispatch: an exception must not cross Qt's
    // code, so it is kept for main and the event loop is left.
    void guarded(const std::function<void()>& callback);

    WindowServices services_;

    MenuBar* menuBar_ = nullptr;
    QWidget* clientCanvas_ = nullptr;
    QGroupBox* controlsCanvas_ = nullptr;
    QGroupBox* intervalsCanvas_ = nullptr;
    QGroupBox* categoriesCanvas_ = nullptr;
    std::map<int, QPushButton*> buttons_;
    QWidget* statusStrip_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* scoreText_ = nullptr;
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
