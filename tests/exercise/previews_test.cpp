#include "WindowFixture.h"

#include <QTest>

using Previews = WindowFixture;

TEST_F(Previews, ASecondaryClickPlaysTheIntervalFromTheCurrentRoot) {
    MainWindow& w = open();
    const int root = w.question().rootNote;
    const int loads = loadCount();

    QTest::mouseClick(w.button(1004), Qt::RightButton);

    EXPECT_EQ(loadCount(), loads + 1);
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{root, root + 4}));
    EXPECT_EQ(w.statusText(), QStringLiteral("Playing a major 3rd"));
    EXPECT_TRUE(w.button(1004)->hasFocus() || !w.isActiveWindow());
}

TEST_F(Previews, PressReleaseOrDoubleClickAloneDoNothing) {
    MainWindow& w = open();
    const int loads = loadCount();
    QTest::mousePress(w.button(1004), Qt::RightButton);
    QTest::mouseRelease(w.button(1005), Qt::RightButton);
    EXPECT_FALSE(w.mouseClicked(w.button(1004), Qt::RightButton, MouseAction::doubleClick, false));
    EXPECT_FALSE(w.mouseClicked(w.button(1004), Qt::LeftButton, MouseAction::click, false));
    EXPECT_EQ(loadCount(), loads);
}

TEST_F(Previews, AltMovesThePreviewToARandomRootAndKeepsTheQuestion) {
    MainWindow& w = open();
    const CurrentQuestion before = w.question();
    w.random().seed(7);
    RandomGenerator expected;
    expected.seed(7);

    EXPECT_TRUE(w.mouseClicked(w.button(1016), Qt::RightButton, MouseAction::click, true));
    const int intervalRoot = expected.next() % 96;
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{intervalRoot, intervalRoot + 16}));

    w.command(2097);
    EXPECT_FALSE(w.mouseClicked(w.button(1024), Qt::RightButton, MouseAction::click, true));
    const int chordRoot = expected.next() % 98;
    auto notes = lastNotesPlayed();
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, (std::vector<int>{chordRoot, chordRoot + 3, chordRoot + 6}));
    EXPECT_EQ(w.statusText(), QStringLiteral("Playing a Half diminished chord"));
    EXPECT_EQ(w.question().rootNote, before.rootNote);
}

TEST_F(Previews, ACategoryPreviewPlaysTheScaleInTheScalesMode) {
    MainWindow& w = open();
    w.command(2087);
    w.command(2172); // five notes
    const int root = w.question().rootNote;
    EXPECT_FALSE(w.mouseClicked(w.button(1024), Qt::RightButton, MouseAction::click, false));
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{root, root + 1, root + 3, root + 5, root + 6}));
    EXPECT_EQ(w.statusText(), QStringLiteral("Playing a Half diminished scale"));
}

TEST_F(Previews, RestingOnAnAnswerShowsItsStatistics) {
    MainWindow& w = open();
    ScoreTables tables;
    tables.scores[3] = {2, 3};
    tables.scaleConfusion[3][3] = 1;
    tables.scaleConfusion[3][0] = 2;
    ASSERT_TRUE(saveScoreFile(QStringLiteral("STATS.SCR"), tables));
    chosenFile = QStringLiteral("STATS.SCR");
    w.command(2023);

    struct Case {
        int button;
        QString text;
    };
    const Case cases[] = {
        {1003, QStringLiteral("minor 3rd- 2 correct out of 3 tries (66%)")},
        {1006, QStringLiteral("dim 5th- 0 correct out of 0 tries (0%)")},
        {1024, QStringLiteral("Half diminished- 1 correct out of 3 tries (33%)")}, // scales' counts
    };
    for (const Case& c : cases) {
        QTest::mouseMove(w.button(c.button), QPoint(3, 3));
        EXPECT_TRUE(w.mouseMoved(w.button(c.button)));
        EXPECT_EQ(w.scoreText(), c.text) << c.button;
    }
    const QString shown = w.scoreText();
    EXPECT_FALSE(w.mouseMoved(w.button(1017)));
    EXPECT_EQ(w.scoreText(), shown);
}
