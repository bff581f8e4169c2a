#pragma once

#include "ExerciseSettings.h"
#include "Ids.h"
#include "MidiPlayer.h"
#include "RandomGenerator.h"
#include "ScoreFile.h"
#include "SonabrixException.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <span>

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class HelpWindow;
class MenuBar;
class SequencerDevice;

// What the window asks of the desktop, replaceable so that tests can drive every path without
// real sound, real message boxes or real file dialogs.
struct WindowServices {
    enum class FileDialogKind { open, saveAs };
    struct FileDialogRequest {
        FileDialogKind kind;
        QString title;
        QString okText;
        QString initialName;
    };

    std::function<std::unique_ptr<SequencerDevice>()> openDevice;
    // Shows an exception in a modal box owned by the window.
    std::function<void(QWidget* owner, const SonabrixException&)> showException;
    // A failed save of the scores, shown as showException does, with Retry and Cancel; while the
    // window closes also Discard, which closes it without them. Gives the button pressed.
    enum class SaveChoice { retry, cancel, discard };
    std::function<SaveChoice(QWidget* owner, const SonabrixException&, bool closing)>
        askAfterFailedSave;
    // Returns the chosen file's full name, or an empty text when the user cancelled.
    std::function<QString(QWidget* owner, const FileDialogRequest&)> chooseFile;
    // Runs a modal dialog and gives its result.
    std::function<int(QDialog&)> runDialog;
    QString helpFileName = QStringLiteral("SONABRIX.HLP");

    // The real desktop: FluidSynth, QMessageBox, QFileDialog and QDialog::exec.
    static WindowServices desktop();
    // The same with a device whose opening has already begun.
    static WindowServices desktop(std::future<std::unique_ptr<SequencerDevice>> opening);
};

enum class MouseAction { press, release, click, doubleClick };

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(unsigned long windowId,
                        WindowServices services = WindowServices::desktop());
    ~MainWindow() override;

    // Commands: menu items, buttons and accelerators all arrive here. A sent command is this
    // direct call; postCommand queues one that runs after the current command has returned.
    bool command(int id);
    void postCommand(int id);

    // The answer buttons' mouse handling: previews and hover statistics.
    bool mouseClicked(QPushButton* button, Qt::MouseButton mouseButton, MouseAction action,
                      bool altHeld);
    bool mouseMoved(QPushButton* button);

    // Settings; each returns the window so that calls chain.
    int harmonicIntervals() const { return settings_.harmonicIntervals; }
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

    // Statistics and draws.
    int exerciseSpan() const;
    float intervalWeights(float weights[intervalCount]) const;
    float successRatio() const;
    int drawInterval(float weights[intervalCount]);
    std::uint32_t tempoForRatio(float ratio) const;
    int nextCategory();
    void setCategory(int category);

    // Question playback.
    void playScale(int root, int row, int count, int descending);
    void playChord(int root, int category, int tones, int inversion, int arpeggio, int descending);
    void playInterval(int root, int semitones);
    void playScaleFromSettings(int row, int count);
    void playChordFromSettings(int category);
    void playIntervalFromSettings(int semitones);
    void playQuestion();
    int inversionToPlay();

    // Scores and the profile. A failed save is told and may be retried; gives whether the
    // file was written.
    void loadScores(const QString& name);
    bool saveScores(const QString& name);
    void loadSettings();
    void saveSettings();

    // What the user sees and what the window holds, for tests and the dialogs.
    const ExerciseSettings& settings() const { return settings_; }
    const CurrentQuestion& question() const { return question_; }
    const ScoreTables& scores() const { return scores_; }
    const QString& scoreFileName() const { return scoreFileName_; }
    QString statusText() const;
    QString scoreText() const;
    QPushButton* button(int id) const;
    MenuBar& menu() const { return *menuBar_; }
    RandomGenerator& random() { return random_; }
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
    void storeDefaults();

    // Appends the keys one after another, lowest first or, when descending, highest first.
    void appendInTurn(std::span<const int> keys, int descending);
    // Writes the song and plays it; a sound output gone for now is reported, not fatal.
    void playSong();
    enum class ScoreLineAfter { question, answer };
    void next(ScoreLineAfter after = ScoreLineAfter::question);
    void judgeInterval(int answered);
    void judgeCategory(int answered);
    void showScoreLine(double ratio);
    void openScores();
    void saveScoresAs();
    enum class SaveEnd { saved, cancelled, discarded };
    // Saves to the current score file until it works or the user stops trying.
    SaveEnd saveScoresUntilDone(bool closing);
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
    std::unique_ptr<MidiPlayer> player_;
    ScoreTables scores_;
    QString scoreFileName_ = QStringLiteral("SONABRIX.SCR");
    HelpWindow* helpWindow_ = nullptr;
    bool helpAvailable_ = true;

    ExerciseSettings settings_;
    CurrentQuestion question_;
    RandomGenerator random_;

    // The answer button that saw the secondary button's press, so that its release makes a click.
    QObject* pressedForPreview_ = nullptr;
    bool closing_ = false;
    // The exit's saves ran when the window closed, or are running with a message box up.
    bool savedAtClose_ = false;
    bool savingAtClose_ = false;
};
