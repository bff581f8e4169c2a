#include "WindowFixture.h"

#include "QStringPrinting.h"
#include "StringTable.h"

#include <QCoreApplication>

using WindowCommands = WindowFixture;

// The exercise judges and plays (tests/exercise); the window shows what it reports.
TEST_F(WindowCommands, TheStripShowsWhatTheExerciseReports) {
    MainWindow& w = open();
    // The correct answer and a deliberately wrong one are both taken from the question actually
    // asked, so the test never depends on which interval comes first. If asked is 1, wrong is 2;
    // otherwise wrong is 1.
    const int asked = w.question().currentInterval;
    const int wrong = asked == 1 ? 2 : 1;
    // loadCount() is cumulative, so it is compared against this starting value rather than against
    // absolute numbers.
    const int loads = loadCount();

    // A wrong answer loads one song.
    EXPECT_TRUE(w.command(intervalAnswer(wrong)));
    EXPECT_EQ(w.statusText(), QStringLiteral("Hear that again"));
    EXPECT_EQ(w.scoreText(), QStringLiteral("Averaging 7% correct"));
    EXPECT_EQ(loadCount(), loads + 1);

    // Show is used first, to check that answering a new question puts the Show button's label
    // back.
    w.command(showCommand);
    EXPECT_TRUE(w.command(intervalAnswer(asked))); // a new question takes the answer off Show
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess interval"));
    EXPECT_EQ(w.button(showCommand)->text(), QStringLiteral("&Show"));
    // One right answer out of two tries: the earlier wrong answer counted as a try on the asked
    // interval.
    EXPECT_EQ(w.scores().scores[asked], (ScorePair{1, 2}));
    EXPECT_EQ(loadCount(), loads + 2);

    // Across these three commands the count rises by two, so only two of them load a song.
    EXPECT_TRUE(w.command(playCommand));
    EXPECT_EQ(w.statusText(), QStringLiteral("Hear that again"));
    EXPECT_FALSE(w.command(scaleCommand));
    EXPECT_EQ(w.statusText(), QStringLiteral("Playing the scale from which intervals are choosen"));
    EXPECT_FALSE(w.command(dominantButton));
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess the current interval"));
    EXPECT_EQ(loadCount(), loads + 4);

    // Switching to chords posts a Next, and the new question exists only once the event loop has
    // run it.
    w.command(chordsMode);
    QCoreApplication::processEvents(); // the posted Next
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess chord"));
    // In chords mode an interval answer only changes the status hint.
    EXPECT_FALSE(w.command(intervalAnswer(4)));
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess the current scale or chord"));
    const int category = w.question().currentCategory;
    // The wrong category is 2 when the asked category is 0, and 0 otherwise.
    EXPECT_FALSE(w.command(categoryAnswer(category == 0 ? 2 : 0)));
    EXPECT_EQ(w.statusText(), QStringLiteral("Hear that again"));
    EXPECT_EQ(w.scoreText(), QStringLiteral("Averaging 0% correct"));
    EXPECT_FALSE(w.command(categoryAnswer(category)));
    EXPECT_EQ(w.statusText(), QStringLiteral("Guess chord"));
}

TEST_F(WindowCommands, ShowRevealsTheAnswerUntilTheNextQuestion) {
    MainWindow& w = open();
    EXPECT_TRUE(w.command(showCommand));
    EXPECT_EQ(w.statusText(), QStringLiteral("Show answer"));
    // In interval mode the Show button takes the answer's name with its mnemonic marker, as
    // mnemonicText makes it.
    EXPECT_EQ(w.button(showCommand)->text(),
              mnemonicText(loadString(intervalAnswer(w.question().currentInterval))));

    // Asking the next question restores the Show label.
    w.command(nextCommand);
    EXPECT_EQ(w.button(showCommand)->text(), QStringLiteral("&Show"));

    w.command(chordsMode);
    QCoreApplication::processEvents();
    w.command(showCommand);
    // In chords mode the revealed name is the plain loaded string, with no mnemonic added.
    EXPECT_EQ(w.button(showCommand)->text(),
              loadString(categoryName(w.question().currentCategory)));
}

TEST_F(WindowCommands, MenuSettingsMoveTheirCheckMarks) {
    MainWindow& w = open();
    // Each call flips the setting between 0 and 1, and the mark follows it.
    EXPECT_TRUE(w.command(harmonicIntervalsCommand));
    EXPECT_EQ(w.settings().harmonicIntervals, 1);
    EXPECT_TRUE(checked(harmonicIntervalsCommand));
    EXPECT_TRUE(w.command(harmonicIntervalsCommand));
    EXPECT_EQ(w.settings().harmonicIntervals, 0);
    EXPECT_FALSE(checked(harmonicIntervalsCommand));

    EXPECT_TRUE(w.command(scaleModeCommand(9))); // Blues, from whichever submenu
    EXPECT_EQ(w.settings().scaleMode, 9);
    // Choosing a scale clears the mark on the scale checked at first start.
    EXPECT_FALSE(checked(scaleModeCommand(0)));
    EXPECT_TRUE(w.command(scaleModeCommand(9))); // the checked scale again keeps its mark
    EXPECT_TRUE(checked(scaleModeCommand(9)));

    // These choice commands return false, yet the marks still move and the settings still change.
    EXPECT_FALSE(w.command(fourTonesCommand));
    EXPECT_TRUE(checked(fourTonesCommand));
    EXPECT_FALSE(checked(threeTonesCommand));
    EXPECT_FALSE(w.command(fiveNotesCommand));
    EXPECT_EQ(w.settings().scaleNotes, 5);
    // Choosing five notes takes the mark off Octave, which first start had checked.
    EXPECT_FALSE(checked(octaveCommand));
    EXPECT_FALSE(w.command(arpeggioChordsCommand));
    EXPECT_TRUE(checked(arpeggioChordsCommand));
    EXPECT_FALSE(checked(harmonicChordsCommand));
    EXPECT_TRUE(w.command(descendingCommand));
    EXPECT_TRUE(checked(descendingCommand));
    EXPECT_FALSE(checked(ascendingCommand));
    // A submenu's id must be ignored rather than treated as a command.
    EXPECT_FALSE(w.command(fileMenuId)); // a submenu's id does nothing
}

// Whichever item is chosen, each group of the menu shows one mark: the chosen item in its own
// group, and what was checked before in the others.
TEST_F(WindowCommands, EachGroupChecksTheHeldValueAlone) {
    // The last group starts empty and is filled with every scale id from firstScaleCommand to
    // lastScaleCommand.
    std::vector<std::vector<int>> groups = {
        {scalesMode, chordsMode, intervalsMode},
        {threeNotesCommand, fiveNotesCommand, sevenNotesCommand, octaveCommand},
        {threeTonesCommand, fourTonesCommand, fiveTonesCommand},
        {noInversionCommand, firstInversionCommand, secondInversionCommand, randomInversionCommand},
        {harmonicChordsCommand, arpeggioChordsCommand},
        {ascendingCommand, descendingCommand},
        {},
    };
    for (int id = firstScaleCommand; id <= lastScaleCommand; ++id) {
        groups.back().push_back(id);
    }
    MainWindow& w = open();
    // Returns the ids in a group that are checked, in group order. Exactly one id is the expected
    // result.
    auto checkedIn = [&](const std::vector<int>& group) {
        std::vector<int> marked;
        for (const int id : group) {
            if (checked(id)) {
                marked.push_back(id);
            }
        }
        return marked;
    };
    // marks[g] holds the item each group should show checked. It starts from whatever the first
    // start checked and is updated as each item is chosen.
    std::vector<std::vector<int>> marks;
    for (const auto& group : groups) {
        marks.push_back(checkedIn(group));
        ASSERT_EQ(marks.back().size(), 1U);
    }
    // Every item of every group is chosen in turn. After each choice, all groups are checked, so
    // choosing an item must move only its own group's mark.
    for (std::size_t chosen = 0; chosen < groups.size(); ++chosen) {
        for (const int id : groups[chosen]) {
            SCOPED_TRACE(id);
            w.command(id);
            marks[chosen] = {id};
            for (std::size_t group = 0; group < groups.size(); ++group) {
                EXPECT_EQ(checkedIn(groups[group]), marks[group]);
            }
        }
    }
    QCoreApplication::processEvents(); // the mode items' questions
}

// The command turns the setting over, whatever the mark shows: here a mark out of step, which
// only a test can make.
TEST_F(WindowCommands, HarmonicIntervalsTurnsTheSettingOverNotTheMark) {
    // The test starts from a known setting of 0, so the mark set below is the one that is out of
    // step.
    MainWindow& w = open();
    ASSERT_EQ(w.settings().harmonicIntervals, 0);
    // checkItem changes only the menu mark and leaves the setting alone.
    w.menu().checkItem(harmonicIntervalsCommand, true);
    EXPECT_TRUE(w.command(harmonicIntervalsCommand));
    EXPECT_EQ(w.settings().harmonicIntervals, 1);
    EXPECT_TRUE(checked(harmonicIntervalsCommand));

    // Now the setting is 0 while the mark is still checked. The command must flip the setting to 1
    // and not the mark to unchecked.
    w.exercise().set(Setting::harmonicIntervals, 0); // and a setting that the mark missed
    EXPECT_TRUE(w.command(harmonicIntervalsCommand));
    EXPECT_EQ(w.settings().harmonicIntervals, 1);
    EXPECT_TRUE(checked(harmonicIntervalsCommand));
}

TEST_F(WindowCommands, CategoryButtonsFollowTheModeAndItsSize) {
    MainWindow& w = open();
    // Reads whether the button with the given id is enabled.
    auto enabled = [&](int id) { return w.button(id)->isEnabled(); };
    w.command(chordsMode); // chords, three tones
    EXPECT_TRUE(enabled(diminishedButton));
    EXPECT_FALSE(enabled(dominantButton));
    EXPECT_FALSE(enabled(halfDiminishedButton));
    w.command(intervalsMode); // intervals leave them as they are
    EXPECT_FALSE(enabled(dominantButton));
    w.command(scalesMode);
    w.command(threeNotesCommand); // scales of three notes
    // Each larger scale size enables more category buttons, until the octave enables all four
    // shown here.
    EXPECT_FALSE(enabled(diminishedButton));
    EXPECT_FALSE(enabled(dominantButton));
    w.command(fiveNotesCommand);
    EXPECT_TRUE(enabled(diminishedButton));
    EXPECT_FALSE(enabled(halfDiminishedButton));
    w.command(octaveCommand);
    EXPECT_TRUE(enabled(dominantButton));
    EXPECT_TRUE(enabled(halfDiminishedButton));
    EXPECT_TRUE(enabled(majorButton));
    EXPECT_TRUE(enabled(minorButton));
}

TEST_F(WindowCommands, SaveOpenAndSaveAsGoThroughTheFileDialog) {
    MainWindow& w = open();
    const int asked = w.question().currentInterval;
    // A right answer puts a non-zero pair and one confusion count on the asked interval's line.
    w.command(intervalAnswer(asked));

    EXPECT_TRUE(w.command(saveCommand));
    EXPECT_EQ(w.statusText(), QStringLiteral("File saved as SONABRIX.SCR"));
    // The asked interval's line: one right answer in one try, and its confusion count.
    const QList<QByteArray> lines = readFile(QStringLiteral("SONABRIX.SCR")).split('\n');
    // The saved file must split into 28 pieces, and the asked interval's line into 19 numbers. The
    // first two numbers are the pair, and the confusion count for the given answer sits at 2 +
    // asked.
    ASSERT_EQ(lines.size(), 28);
    const QList<QByteArray> numbers = lines[asked].trimmed().split(' ');
    ASSERT_EQ(numbers.size(), 19);
    EXPECT_EQ(numbers[0], "1");
    EXPECT_EQ(numbers[1], "1");
    EXPECT_EQ(numbers[2 + asked], "1");

    // An empty chosenFile makes the fixture's dialog act as cancelled. The status then keeps the
    // dialog's title, and the file name does not change.
    chosenFile.clear(); // Save as, cancelled
    EXPECT_TRUE(w.command(saveAsCommand));
    EXPECT_EQ(w.statusText(), QStringLiteral("Save file as"));
    ASSERT_EQ(fileRequests.size(), 1U);
    EXPECT_EQ(fileRequests[0].title, QStringLiteral("Save file as"));
    EXPECT_EQ(fileRequests[0].initialName, QStringLiteral("SONABRIX.SCR"));

    chosenFile = directory.filePath(QStringLiteral("OTHER.SCR"));
    // A chosen name is saved to at once and becomes the window's score file name.
    EXPECT_TRUE(w.command(saveAsCommand));
    EXPECT_EQ(w.statusText(), QStringLiteral("File saved as ") + chosenFile);
    EXPECT_EQ(w.scoreFileName(), chosenFile);

    // Open a file that isn't there: confusion counts cleared, pairs kept, name adopted.
    const ScorePair kept = w.scores().scores[asked];
    ASSERT_EQ(kept, (ScorePair{1, 1}));
    const QString status = w.statusText();
    chosenFile = directory.filePath(QStringLiteral("MISSING.SCR"));
    EXPECT_TRUE(w.command(openCommand));
    EXPECT_EQ(fileRequests.back().title, QStringLiteral("Open file"));
    EXPECT_EQ(fileRequests.back().okText, QStringLiteral("Open"));
    EXPECT_EQ(fileRequests.back().initialName, QStringLiteral("*.SCR"));
    EXPECT_EQ(w.scoreFileName(), chosenFile);
    // Opening a missing file leaves the status unchanged.
    EXPECT_EQ(w.statusText(), status);
    int confusion = 0;
    // Every interval confusion count is added up, and all of them must now be zero.
    for (const auto& row : w.scores().intervalConfusion) {
        for (int count : row) {
            confusion += count;
        }
    }
    EXPECT_EQ(confusion, 0);
    EXPECT_EQ(w.scores().scores[asked], kept);

    // Open cancelled changes nothing; the exit writes to the current name.
    chosenFile.clear();
    w.command(openCommand);
    EXPECT_EQ(w.scoreFileName(), directory.filePath(QStringLiteral("MISSING.SCR")));
    close();
    const QByteArray saved = readFile(directory.filePath(QStringLiteral("MISSING.SCR")));
    // The file written at exit is 800 bytes, the same size as the all-zero score file that a first
    // start leaves.
    EXPECT_EQ(saved.size(), 800);
    EXPECT_TRUE(saved.split('\n')[asked].startsWith("1 1 0 ")); // the kept pair, no confusion
}

TEST_F(WindowCommands, UsingHelpWithoutHelpOnlyChangesTheStatus) {
    // The help file name is set before open(), because the window reads it during construction.
    helpFile = QStringLiteral("NO-SUCH-HELP.HLP");
    MainWindow& w = open();
    ASSERT_FALSE(w.helpAvailable());
    ASSERT_EQ(messages.size(), 2U); // the help, then the first start's profile
    EXPECT_TRUE(w.command(usingHelpCommand));
    EXPECT_EQ(w.statusText(), QStringLiteral("Using help"));
}
