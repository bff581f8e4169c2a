/*
 * Drives an opened main window through its numeric command ids, as its buttons and menu items
 * would, and checks what each leaves behind: the score pairs and confusion tables, the status
 * line, button texts and enabled states, menu check marks, the notes the recording sequencer last
 * loaded, and the score files written. Interval answers are 1000 plus the interval and category
 * answers 1021 plus the category, so each test reads the asked question first to pick a right or a
 * wrong answer. Mode commands such as 2097 post a Next question, so tests pump the event queue
 * before reading the new question.
 */
#include "WindowFixture.h"

#include "StringTable.h"

#include <QCoreApplication>

using ExerciseCycle = WindowFixture;

TEST_F(ExerciseCycle, ARightAnswerCountsAndAsksANewQuestion) {
    MainWindow& w = open();
    const int asked = w.question().currentInterval;
    const int loads = loadCount();

    // A right interval answer counts once in the pair and on the confusion table's diagonal, and
    // then draws and plays a new question, so the sequencer loads exactly one more file.
    EXPECT_TRUE(w.command(1000 + asked));

    EXPECT_EQ(w.scores().scores[asked].tries, 1);
    EXPECT_EQ(w.scores().scores[asked].correct, 1);
    EXPECT_EQ(w.scores().intervalConfusion[asked][asked], 1);
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess interval"));
    EXPECT_EQ(loadCount(), loads + 1);
}

TEST_F(ExerciseCycle, AWrongAnswerCountsATryAndReplaysTheSameQuestion) {
    MainWindow& w = open();
    const CurrentQuestion before = w.question();
    const auto notesBefore = lastNotesPlayed();
    // Any interval other than the asked one makes a wrong answer: 1 unless 1 was asked, then 2.
    const int wrong = before.currentInterval == 1 ? 2 : 1;

    EXPECT_TRUE(w.command(1000 + wrong));

    EXPECT_EQ(w.scores().scores[before.currentInterval].tries, 1);
    EXPECT_EQ(w.scores().scores[before.currentInterval].correct, 0);
    EXPECT_EQ(w.scores().intervalConfusion[before.currentInterval][wrong], 1);
    EXPECT_EQ(w.question().rootNote, before.rootNote);
    EXPECT_EQ(w.question().currentInterval, before.currentInterval);
    EXPECT_EQ(w.statusText(), QStringLiteral("Hear that again"));
    EXPECT_EQ(lastNotesPlayed(), notesBefore);
    // No right answers yet: every scale interval weighs 1/14 of its success.
    EXPECT_EQ(w.scoreText(), QStringLiteral("Averaging 7% correct"));
}

TEST_F(ExerciseCycle, AnswersOfTheOtherKindOnlyPointTheWay) {
    MainWindow& w = open();
    // 1022 is a category answer, which interval mode refuses with a hint and no count.
    EXPECT_FALSE(w.command(1022));
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess the current interval"));

    w.command(2097);
    QCoreApplication::processEvents(); // the posted Next
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess chord"));
    // 1004 is an interval answer, refused in chord mode.
    EXPECT_FALSE(w.command(1004));
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess the current scale or chord"));
    for (const auto& pair : w.scores().scores) {
        EXPECT_EQ(pair.tries, 0);
    }
}

TEST_F(ExerciseCycle, CategoryAnswersCountInTheTableOfTheirMode) {
    MainWindow& w = open();
    // 2097 is chord mode and 2087 scale mode, each with its own confusion table.
    for (int mode : {2097, 2087}) {
        SCOPED_TRACE(mode);
        w.command(mode);
        QCoreApplication::processEvents();
        const int asked = w.question().currentCategory;
        // Categories 0 and 2 always differ, so this answer is wrong for either asked value.
        const int wrong = asked == 0 ? 2 : 0;
        const auto& counts = mode == 2097 ? w.scores().chordConfusion : w.scores().scaleConfusion;

        // Category answers return false even when they are counted.
        EXPECT_FALSE(w.command(1021 + wrong));
        EXPECT_EQ(counts[asked][wrong], 1);
        EXPECT_EQ(w.statusText(), QStringLiteral("Hear that again"));
        EXPECT_EQ(w.question().currentCategory, asked);
        EXPECT_EQ(w.scoreText(), QStringLiteral("Averaging 0% correct"));

        EXPECT_FALSE(w.command(1021 + asked));
        EXPECT_EQ(counts[asked][asked], 1);
        EXPECT_EQ(w.statusText(),
                  mode == 2097 ? QStringLiteral("Guess chord") : QStringLiteral("Guess scale"));
    }
    // Category answers never touch the interval score pairs.
    EXPECT_EQ(w.scores().scores[0].tries, 0);
}

TEST_F(ExerciseCycle, ShowRevealsTheAnswerUntilTheNextQuestion) {
    MainWindow& w = open();
    EXPECT_TRUE(w.command(1018));
    EXPECT_EQ(w.statusText(), QStringLiteral("Show answer"));
    // The revealed interval carries its answer button's mnemonic.
    EXPECT_EQ(w.button(1018)->text(),
              mnemonicText(loadString(1000 + w.question().currentInterval)));

    // 1019 moves on to the next question, which puts the Show label back.
    w.command(1019);
    EXPECT_EQ(w.button(1018)->text(), QStringLiteral("&Show"));

    w.command(2097);
    QCoreApplication::processEvents();
    w.command(1018);
    // A revealed category is string 3147 plus its index, with no mnemonic.
    EXPECT_EQ(w.button(1018)->text(), loadString(3147 + w.question().currentCategory));
}

TEST_F(ExerciseCycle, PlayAndScaleReplayWithoutCountingOrDrawing) {
    MainWindow& w = open();
    const CurrentQuestion before = w.question();
    const auto notes = lastNotesPlayed();

    EXPECT_TRUE(w.command(1017));
    EXPECT_EQ(w.statusText(), QStringLiteral("Hear that again"));
    EXPECT_EQ(lastNotesPlayed(), notes);

    // The scale starts on the root and stops no higher than the interval's top note, and the
    // question stays as it was.
    EXPECT_FALSE(w.command(1020));
    EXPECT_EQ(w.statusText(), QStringLiteral("Playing the scale from which intervals are choosen"));
    const auto scale = lastNotesPlayed();
    ASSERT_FALSE(scale.empty());
    EXPECT_EQ(scale.front(), before.rootNote);
    EXPECT_LE(scale.back(), before.rootNote + before.currentInterval);
    EXPECT_EQ(w.question().rootNote, before.rootNote);
}

TEST_F(ExerciseCycle, MenuSettingsMoveTheirCheckMarks) {
    MainWindow& w = open();
    // 2040 toggles harmonic intervals on and then off again.
    EXPECT_TRUE(w.command(2040));
    EXPECT_EQ(w.settings().harmonicIntervals, 1);
    EXPECT_TRUE(checked(2040));
    EXPECT_TRUE(w.command(2040));
    EXPECT_EQ(w.settings().harmonicIntervals, 0);
    EXPECT_FALSE(checked(2040));

    EXPECT_TRUE(w.command(2056)); // Blues, from whichever submenu
    EXPECT_EQ(w.settings().scaleMode, 9);
    EXPECT_FALSE(checked(2047));
    EXPECT_TRUE(w.command(2056)); // the checked scale again keeps its mark
    EXPECT_TRUE(checked(2056));

    // Each of these pairs is a group where checking one item clears the other.
    EXPECT_FALSE(w.command(2149));
    EXPECT_TRUE(checked(2149));
    EXPECT_FALSE(checked(2148));
    EXPECT_FALSE(w.command(2172));
    // 2172 sets five scale notes and clears the 2180 check.
    EXPECT_EQ(w.settings().scaleNotes, 5);
    EXPECT_FALSE(checked(2180));
    EXPECT_FALSE(w.command(2201));
    EXPECT_TRUE(checked(2201));
    EXPECT_FALSE(checked(2200));
    EXPECT_TRUE(w.command(2031));
    EXPECT_TRUE(checked(2031));
    EXPECT_FALSE(checked(2030));
    EXPECT_FALSE(w.command(2022)); // a submenu's id does nothing
}

TEST_F(ExerciseCycle, CategoryButtonsFollowTheModeAndItsSize) {
    MainWindow& w = open();
    auto enabled = [&](int id) { return w.button(id)->isEnabled(); };
    w.command(2097); // chords, three tones
    // Chords of three tones enable only the 1025 category among those tried here.
    EXPECT_TRUE(enabled(1025));
    EXPECT_FALSE(enabled(1022));
    EXPECT_FALSE(enabled(1024));
    w.command(2107); // intervals leave them as they are
    EXPECT_FALSE(enabled(1022));
    w.command(2087);
    // 2170 picks three-note scales, which disable 1025 as well.
    w.command(2170); // scales of three notes
    EXPECT_FALSE(enabled(1025));
    EXPECT_FALSE(enabled(1022));
    w.command(2172);
    EXPECT_TRUE(enabled(1025));
    EXPECT_FALSE(enabled(1024));
    // 2180 enables all four category buttons 1021 to 1024.
    w.command(2180);
    EXPECT_TRUE(enabled(1022));
    EXPECT_TRUE(enabled(1024));
    EXPECT_TRUE(enabled(1021));
    EXPECT_TRUE(enabled(1023));
}

TEST_F(ExerciseCycle, SaveOpenAndSaveAsGoThroughTheFileDialog) {
    MainWindow& w = open();
    const int asked = w.question().currentInterval;
    w.command(1000 + asked);

    EXPECT_TRUE(w.command(2024));
    EXPECT_EQ(w.statusText(), QStringLiteral("File saved as SONABRIX.SCR"));
    // The asked interval's line: one right answer in one try, and its confusion count.
    const QList<QByteArray> lines = readFile(QStringLiteral("SONABRIX.SCR")).split('\n');
    // The score file has a fixed shape, 28 lines, and each interval's line holds 19 numbers:
    // tries, right answers, then one confusion count per answer starting at index 2.
    ASSERT_EQ(lines.size(), 28);
    const QList<QByteArray> numbers = lines[asked].trimmed().split(' ');
    ASSERT_EQ(numbers.size(), 19);
    EXPECT_EQ(numbers[0], "1");
    EXPECT_EQ(numbers[1], "1");
    EXPECT_EQ(numbers[2 + asked], "1");

    // An empty chosen file makes the fixture's file dialog act as cancelled; the request is still
    // recorded.
    chosenFile.clear(); // Save as, cancelled
    EXPECT_TRUE(w.command(2025));
    EXPECT_EQ(w.statusText(), QStringLiteral("Save file as"));
    ASSERT_EQ(fileRequests.size(), 1U);
    EXPECT_EQ(fileRequests[0].title, QStringLiteral("Save file as"));
    EXPECT_EQ(fileRequests[0].initialName, QStringLiteral("SONABRIX.SCR"));

    chosenFile = directory.filePath(QStringLiteral("OTHER.SCR"));
    EXPECT_TRUE(w.command(2025));
    // Save as adopts the chosen name as the score file.
    EXPECT_EQ(w.statusText(), QStringLiteral("File saved as ") + chosenFile);
    EXPECT_EQ(w.scoreFileName(), chosenFile);

    // Open a file that isn't there: confusion counts cleared, pairs kept, name adopted.
    const ScorePair kept = w.scores().scores[asked];
    ASSERT_EQ(kept, (ScorePair{1, 1}));
    const QString status = w.statusText();
    chosenFile = directory.filePath(QStringLiteral("MISSING.SCR"));
    // Opening a missing file adopts its name, clears the confusion counts and keeps the score
    // pairs and status line.
    EXPECT_TRUE(w.command(2023));
    EXPECT_EQ(fileRequests.back().title, QStringLiteral("Open file"));
    EXPECT_EQ(fileRequests.back().okText, QStringLiteral("Open"));
    EXPECT_EQ(fileRequests.back().initialName, QStringLiteral("*.SCR"));
    EXPECT_EQ(w.scoreFileName(), chosenFile);
    EXPECT_EQ(w.statusText(), status);
    int confusion = 0;
    for (const auto& row : w.scores().intervalConfusion) {
        for (int count : row) {
            confusion += count;
        }
    }
    EXPECT_EQ(confusion, 0);
    EXPECT_EQ(w.scores().scores[asked], kept);

    // Open cancelled changes nothing; the exit writes to the current name.
    chosenFile.clear();
    w.command(2023);
    EXPECT_EQ(w.scoreFileName(), directory.filePath(QStringLiteral("MISSING.SCR")));
    close();
    const QByteArray saved = readFile(directory.filePath(QStringLiteral("MISSING.SCR")));
    // The exit writes a file of 800 bytes whatever the scores; the asked line begins with the kept
    // pair and zero confusion.
    EXPECT_EQ(saved.size(), 800);
    EXPECT_TRUE(saved.split('\n')[asked].startsWith("1 1 0 ")); // the kept pair, no confusion
}

TEST_F(ExerciseCycle, UsingHelpWithoutHelpOnlyChangesTheStatus) {
    helpFile = QStringLiteral("NO-SUCH-HELP.HLP");
    MainWindow& w = open();
    ASSERT_FALSE(w.helpAvailable());
    // A help file that is not there leaves the help unavailable and shows its message before the
    // profile's.
    ASSERT_EQ(messages.size(), 2U); // the help, then the first start's profile
    EXPECT_TRUE(w.command(2035));
    EXPECT_EQ(w.statusText(), QStringLiteral("Using help"));
}
