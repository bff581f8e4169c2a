/*
 * Tests the main window's previews through WindowFixture. A secondary click on an answer button
 * plays that interval, scale or chord from the current root and names it in the status line, while
 * half clicks, double clicks and primary clicks play nothing. Resting the pointer on an answer
 * shows its counts from a loaded score file.
 */
#include "QStringPrinting.h"
#include "WindowFixture.h"

#include <QTest>

#include <algorithm>

using Previews = WindowFixture;

TEST_F(Previews, ASecondaryClickPlaysTheIntervalFromTheCurrentRoot) {
    MainWindow& w = open();
    const int root = w.question().rootNote;
    const int loads = loadCount();

    // intervalAnswer(4) is the major 3rd, so the two notes played are root and root + 4.
    QTest::mouseClick(w.button(intervalAnswer(4)), Qt::RightButton);

    EXPECT_EQ(loadCount(), loads + 1);
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{root, root + 4}));
    EXPECT_EQ(w.statusText(), QStringLiteral("Playing a major 3rd"));
    // Focus is only checked when the window is active.
    EXPECT_TRUE(w.button(intervalAnswer(4))->hasFocus() || !w.isActiveWindow());
}

TEST_F(Previews, PressReleaseOrDoubleClickAloneDoNothing) {
    MainWindow& w = open();
    const int loads = loadCount();
    // A press on one button and a release on another do not make a click.
    QTest::mousePress(w.button(intervalAnswer(4)), Qt::RightButton);
    QTest::mouseRelease(w.button(intervalAnswer(5)), Qt::RightButton);
    EXPECT_FALSE(w.mouseClicked(w.button(intervalAnswer(4)), Qt::RightButton,
                                MouseAction::doubleClick, false));
    EXPECT_FALSE(
        w.mouseClicked(w.button(intervalAnswer(4)), Qt::LeftButton, MouseAction::click, false));
    EXPECT_EQ(loadCount(), loads);
}

TEST_F(Previews, ACategoryPreviewPlaysTheScaleInTheScalesModeAndTheChordElsewhere) {
    MainWindow& w = open();
    w.command(scalesMode);
    w.command(fiveNotesCommand);
    const int root = w.question().rootNote;
    EXPECT_FALSE(
        w.mouseClicked(w.button(halfDiminishedButton), Qt::RightButton, MouseAction::click, false));
    // The Half diminished scale in five notes is root, +1, +3, +5, +6.
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{root, root + 1, root + 3, root + 5, root + 6}));
    EXPECT_EQ(w.statusText(), QStringLiteral("Playing a Half diminished scale"));

    w.command(chordsMode);
    w.command(fourTonesCommand);
    EXPECT_FALSE(
        w.mouseClicked(w.button(halfDiminishedButton), Qt::RightButton, MouseAction::click, false));
    auto notes = lastNotesPlayed();
    // Sorted because the order in which the chord's notes are played is not part of the check.
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, (std::vector<int>{root, root + 3, root + 6, root + 10}));
    EXPECT_EQ(w.statusText(), QStringLiteral("Playing a Half diminished chord"));
}

TEST_F(Previews, RestingOnAnAnswerShowsItsStatistics) {
    MainWindow& w = open();
    ScoreTables tables;
    // scores[3] = {2, 3} gives "2 correct out of 3 tries", and 2/3 shows as 66%, rounded down.
    tables.scores[3] = {2, 3};
    // Row 3 of scaleConfusion gives 1 correct on the diagonal out of 1 + 2 = 3 tries, or 33%,
    // which is the text expected for the Half diminished button.
    tables.scaleConfusion[3][3] = 1;
    tables.scaleConfusion[3][0] = 2;
    ASSERT_TRUE(saveScoreFile(QStringLiteral("STATS.SCR"), tables));
    chosenFile = QStringLiteral("STATS.SCR");
    w.command(openCommand);

    struct Case {
        int button;
        QString text;
    };
    const Case cases[] = {
        {intervalAnswer(3), QStringLiteral("minor 3rd- 2 correct out of 3 tries (66%)")},
        {intervalAnswer(6), QStringLiteral("dim 5th- 0 correct out of 0 tries (0%)")},
        {halfDiminishedButton,
         QStringLiteral("Half diminished- 1 correct out of 3 tries (33%)")}, // scales' counts
    };
    for (const Case& c : cases) {
        QTest::mouseMove(w.button(c.button), QPoint(3, 3));
        EXPECT_TRUE(w.mouseMoved(w.button(c.button)));
        EXPECT_EQ(w.scoreText(), c.text) << c.button;
    }
    const QString shown = w.scoreText();
    // The play button is not an answer, so mouseMoved returns false and the score text stays as it
    // was.
    EXPECT_FALSE(w.mouseMoved(w.button(playCommand)));
    EXPECT_EQ(w.scoreText(), shown);
}
