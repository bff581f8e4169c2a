/*
 * Drives the main window through edge cases: posted questions, menu checks, hand-edited profiles,
 * disabled answers, dialog cancel versus OK, device failures and shortcut letters. Each fixture
 * test opens the window with open(), acts through command(), buttons or QTest input, then checks
 * status text, settings, checked items, the fixture's message list and the count of loads.
 * Failures are injected by setting log->failOn, and sometimes failureId, before the step that
 * should fail; kept failures are then read with takeKeptFailure. Files written by close() are read
 * back with readFile. The SignalCloser test runs without the fixture.
 */
#include "WindowFixture.h"

#include "CrashLog.h"
#include "InstrumentDialog.h"
#include "NoteRangeDialog.h"
#include "QStringPrinting.h"
#include "SignalCloser.h"
#include "TempoDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <thread>

using WindowEdges = WindowFixture;

TEST_F(WindowEdges, ModeItemsPostTheirNextQuestion) {
    MainWindow& w = open();
    const int loads = loadCount();
    // The mode item returns false and loads nothing yet: the next question is only posted, so the
    // old status stays until the event loop runs.
    EXPECT_FALSE(w.command(scalesMode));
    EXPECT_EQ(loadCount(), loads);
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess interval"));
    QCoreApplication::processEvents();
    EXPECT_EQ(loadCount(), loads + 1);
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess scale"));
}

// The count itself is the exercise's (tests/exercise); each one shows as Octave alone.
TEST_F(WindowEdges, EveryOctaveCountShowsAsOctave) {
    MainWindow& w = open();
    for (const int category : {0, 3, 4}) { // 8, 9 and 10 notes
        // Choosing three notes first makes the Octave command switch away from another count in
        // every round.
        w.command(threeNotesCommand);
        w.exercise().setCategory(category);
        w.command(octaveCommand);
        // The trace prints the note count, so a failing round shows which category it came from.
        SCOPED_TRACE(w.settings().scaleNotes);
        EXPECT_TRUE(checked(octaveCommand));
        for (const int id : {threeNotesCommand, fiveNotesCommand, sevenNotesCommand}) {
            EXPECT_FALSE(checked(id)) << id;
        }
    }
}

TEST_F(WindowEdges, HandEditedValuesThatTheSettersMapAreReadWithoutAMessage) {
    open();
    close();
    QByteArray profile = readFile(QStringLiteral("Sonabrix.ini"));
    // Both hand-edited values are ones the setters map to another value rather than reject.
    profile.replace("ScaleNotes=08000000", "ScaleNotes=0A000000");
    profile.replace("ArpeggioChords=00000000", "ArpeggioChords=02000000");
    writeFile(QStringLiteral("Sonabrix.ini"), profile);
    // Clearing here means that only messages raised while the edited profile is read can make the
    // next check fail.
    messages.clear();

    MainWindow& w = open();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.settings().scaleNotes, 8); // an Octave count, recounted for Major
    EXPECT_TRUE(checked(octaveCommand));
    // ArpeggioChords 2 is harmonic: shown so, played so and stored so.
    EXPECT_TRUE(checked(harmonicChordsCommand));
    EXPECT_FALSE(checked(arpeggioChordsCommand));
    w.command(chordsMode);
    QCoreApplication::processEvents(); // the chord question
    // The chord question is the last file the log saw loaded.
    const std::string chord = noteBytesOf(log->loadedFiles.back());
    ASSERT_EQ(chord.size(), 17U);
    EXPECT_EQ(chord[2], '\0'); // the second tone starts with the first
    EXPECT_EQ(chord[5], '\0');
    close();
    // Closing stores the arpeggio setting again, so the hand-edited 2 does not come back on disk.
    EXPECT_TRUE(readFile(QStringLiteral("Sonabrix.ini")).contains("ArpeggioChords=00000000"));
}

TEST_F(WindowEdges, DisabledAnswersShowTheirStatisticsButPlayNoPreview) {
    ScoreTables tables;
    // Row 1 sums to 3 tries, 2 on the diagonal: 2 * 100 / 3 truncates to 66%; the [0][1] entry
    // lies in another row and is not counted.
    tables.chordConfusion[1][1] = 2;
    tables.chordConfusion[1][0] = 1;
    tables.chordConfusion[0][1] = 1;
    ASSERT_TRUE(saveScoreFile(QStringLiteral("SONABRIX.SCR"), tables));
    MainWindow& w = open();
    w.command(chordsMode); // three-tone chords: Dominant 7th is disabled
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.button(dominantButton)->isEnabled());
    const int loads = loadCount();
    const QString status = w.statusText();
    // A right-click on a disabled answer neither loads a preview nor changes the status.
    QTest::mouseClick(w.button(dominantButton), Qt::RightButton);
    EXPECT_EQ(loadCount(), loads);
    EXPECT_EQ(w.statusText().toStdString(), status.toStdString());
    // Hovering still shows the statistics line although the button is disabled.
    QTest::mouseMove(w.button(dominantButton), QPoint(4, 4));
    EXPECT_EQ(w.scoreText().toStdString(), "Dominant 7th- 2 correct out of 3 tries (66%)");
}

TEST_F(WindowEdges, AltWithARealClickMovesOnlyThePreview) {
    MainWindow& w = open();
    const int root = w.question().rootNote;
    // Seeding the exercise and a local generator alike lets the test predict the preview's root.
    w.exercise().seed(11);
    RandomGenerator expected;
    expected.seed(11);
    QTest::mouseClick(w.button(intervalAnswer(7)), Qt::RightButton, Qt::AltModifier);
    // Taking the draw modulo highestRangeNote - 7 keeps the root plus the fifth within the range.
    const int previewRoot = expected.next() % (highestRangeNote - 7);
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{previewRoot, previewRoot + 7}));
    // The preview leaves the current question's root as it was.
    EXPECT_EQ(w.question().rootNote, root);

    // A category preview in the Intervals mode plays its chord.
    EXPECT_FALSE(w.mouseClicked(w.button(majorButton), Qt::RightButton, MouseAction::click, false));
    EXPECT_EQ(lastNotesPlayed().size(), 3U);
    EXPECT_EQ(w.statusText(), QStringLiteral("Playing a Major chord"));
}

TEST_F(WindowEdges, DialogsApplyTheirValuesOnlyOnOk) {
    MainWindow& w = open();
    const ExerciseSettings before = w.settings();

    // Returning 0 from the dialog stands for Cancel, so none of the three dialogs may change a
    // setting.
    dialogAction = [](QDialog&) { return 0; };
    for (int id : {instrumentCommand, noteRangeCommand, tempoCommand}) {
        EXPECT_FALSE(w.command(id)) << id;
    }
    EXPECT_EQ(w.settings().instrument, before.instrument);
    EXPECT_EQ(w.settings().lowestNote, before.lowestNote);
    EXPECT_EQ(w.settings().tempo, before.tempo);

    dialogAction = [](QDialog& dialog) {
        // The instrument dialog is left as it is, so OK keeps the same instrument.
        if (auto* instruments = qobject_cast<InstrumentDialog*>(&dialog)) {
            (void)instruments;
        }
        if (auto* range = qobject_cast<NoteRangeDialog*>(&dialog)) {
            range->setLowestNote(40);
            range->setHighestNote(70);
            range->setLargestInterval(9);
        }
        // Returning 1 accepts the dialog.
        return 1;
    };
    EXPECT_FALSE(w.command(noteRangeCommand));
    EXPECT_EQ(w.statusText(), QStringLiteral("Set interval size"));
    EXPECT_EQ(w.settings().lowestNote, 40);
    EXPECT_EQ(w.settings().highestNote, 70);
    EXPECT_EQ(w.settings().maxInterval, 9);

    EXPECT_FALSE(w.command(instrumentCommand));
    EXPECT_EQ(w.statusText(), QStringLiteral("Select instrument"));
    EXPECT_EQ(w.settings().instrument, before.instrument);

    // Tempo: OK draws and plays a new question at the new tempo.
    const int loads = loadCount();
    // OK on Tempo loads exactly one new question.
    EXPECT_FALSE(w.command(tempoCommand));
    EXPECT_EQ(loadCount(), loads + 1);
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess interval"));

    // The product dialog is accepted with its own OK id rather than 1.
    dialogAction = [](QDialog&) { return productInfoOkId; };
    EXPECT_FALSE(w.command(productInfoCommand));
    EXPECT_EQ(w.statusText(), QStringLiteral("Product information"));
}

TEST_F(WindowEdges, ADeviceThatFailsToOpenWritesNoFiles) {
    // Making the volume step fail makes open() throw before either file is written.
    log->failOn = "volume";
    EXPECT_THROW(open(), SonabrixException);
    EXPECT_FALSE(QFile::exists(QStringLiteral("SONABRIX.SCR")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("Sonabrix.ini")));
}

TEST_F(WindowEdges, AFailureInAClickLeavesTheLoopAndTheFilesAreStillSaved) {
    MainWindow& w = open();
    const int asked = w.question().currentInterval;
    // Answering correctly first gives the score file a line for this interval to check at the end.
    w.command(intervalAnswer(asked));
    log->failOn = "load";
    // The click is posted so that it runs inside exec(); a failure in it ends the loop with code 1
    // and is kept rather than lost.
    QTimer::singleShot(0, [&w] { QTest::mouseClick(w.button(playCommand), Qt::LeftButton); });
    EXPECT_EQ(QCoreApplication::exec(), 1);
    const auto kept = takeKeptFailure();
    ASSERT_TRUE(kept.has_value());
    // rfind at position 0 tests that the message starts with the prefix.
    EXPECT_EQ(std::string(kept->what()).rfind("sendCommand:", 0), 0U);

    log->failOn = "audio"; // switching the sound off at the end fails too
    close();
    EXPECT_TRUE(takeKeptFailure().has_value());
    // The score line at the asked interval's index starts with one correct answer out of one try.
    EXPECT_TRUE(readFile(QStringLiteral("SONABRIX.SCR")).split('\n')[asked].startsWith("1 1 "));
    EXPECT_TRUE(QFile::exists(QStringLiteral("Sonabrix.ini")));
}

TEST_F(WindowEdges, ASoundOutputGoneForNowIsReportedAndTheExerciseGoesOn) {
    MainWindow& w = open();
    messages.clear(); // the first start's profile message
    const int loads = loadCount();
    log->failOn = "play";
    // This error id makes a failure a message rather than a kept failure, so the exercise can go
    // on.
    log->failureId = SequencerDevice::outputUnavailableError;
    w.command(playCommand);
    w.command(nextCommand);
    // Play and Next each fail once, so the same message appears twice.
    EXPECT_EQ(messages, std::vector<std::string>(2, "sendCommand: the test device refuses play."));
    EXPECT_FALSE(takeKeptFailure().has_value());

    log->failOn.clear();
    const int asked = w.question().currentInterval;
    w.command(intervalAnswer(asked));
    EXPECT_EQ(loadCount(), loads + 3); // Play, Next and the question after the answer
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess interval"));
}

TEST_F(WindowEdges, ASoundOutputFoundGoneAfterThePlayIsShownOnTheWindowsThread) {
    MainWindow& w = open();
    messages.clear(); // the first start's profile message
    ASSERT_TRUE(log->outputGone);
    w.command(playCommand);
    // The device reports the lost output from its own thread, as a real one would.
    std::thread device([this] {
        log->outputGone(SonabrixException("sendCommand: the test device found no server.",
                                          SequencerDevice::outputUnavailableError));
    });
    device.join();
    // Nothing may be shown while still on the device's thread.
    EXPECT_TRUE(messages.empty()) << "a box shown on the device's thread";
    QCoreApplication::processEvents();
    // The message appears only once the window's thread handles its events.
    EXPECT_EQ(messages, std::vector<std::string>{"sendCommand: the test device found no server."});
    EXPECT_FALSE(takeKeptFailure().has_value());

    const int loads = loadCount();
    w.command(playCommand);
    // After the report the next Play loads and plays normally.
    EXPECT_EQ(loadCount(), loads + 1); // the next play plays
}

TEST(SignalCloser, ASignalBeforeTheWindowExistsClosesItLater) {
    SignalCloser closer;
    // The signal arrives while a nested loop runs and no window is set yet.
    QEventLoop nested; // a message box's loop, before the window is handed over
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QTimer::singleShot(50, &nested, &QEventLoop::quit);
    nested.exec();

    QWidget window;
    window.show();
    // Handing over the window later must still act on the earlier signal.
    closer.setWindow(&window);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowEdges, AltWithAMenusLetterOpensTheMenuNotAButton) {
    MainWindow& w = open();
    const QList<QKeySequence> menuKeys = {
        QKeySequence(Qt::ALT | Qt::Key_F), QKeySequence(Qt::ALT | Qt::Key_M),
        QKeySequence(Qt::ALT | Qt::Key_D), QKeySequence(Qt::ALT | Qt::Key_O),
        QKeySequence(Qt::ALT | Qt::Key_H)};
    // No answer button may take a menu's Alt letter.
    for (int id = firstIntervalAnswer; id <= lastCategoryAnswer; ++id) {
        EXPECT_FALSE(menuKeys.contains(w.button(id)->shortcut())) << id;
    }
    EXPECT_EQ(w.button(intervalAnswer(1))->text(),
              QStringLiteral("&minor 2nd")); // the underline stays
    // The first interval answer uses Alt+U instead.
    EXPECT_EQ(w.button(intervalAnswer(0))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_U));

    // Show can put "minor 6th" on its button: its letter O stays the Options menu's.
    for (int i = 0; i < 200 && w.question().currentInterval != 8; ++i) {
        w.command(scaleModeCommand(30)); // chromatic: every interval can come
        w.command(nextCommand);
    }
    ASSERT_EQ(w.question().currentInterval, 8);
    w.command(showCommand);
    EXPECT_EQ(w.button(showCommand)->text(), QStringLiteral("min&or 6th"));
    // The Show button takes no shortcut, so Alt+O stays with the Options menu.
    EXPECT_TRUE(w.button(showCommand)->shortcut().isEmpty());
}

TEST_F(WindowEdges, TabReachesTheCategoryAnswersAndSpaceGivesThem) {
    MainWindow& w = open();
    w.command(chordsMode);
    QCoreApplication::processEvents();
    const int asked = w.question().currentCategory;
    for (int id = firstCategoryAnswer; id <= lastCategoryAnswer; ++id) {
        // Every category answer must accept Tab focus.
        EXPECT_TRUE(w.button(id)->focusPolicy() & Qt::TabFocus) << id;
    }
    QTest::keyClick(w.button(categoryAnswer(asked)), Qt::Key_Space);
    // Space gives the answer; a correct one adds 1 on the confusion table's diagonal.
    EXPECT_EQ(w.scores().chordConfusion[asked][asked], 1);
}
