/*
 * Checks previews, which play an interval or a category without touching the question being asked.
 * By default they play from the question's root. With the alt flag they play from a random root
 * drawn by the exercise's generator, which the tests reproduce by seeding a second RandomGenerator
 * the same way. The last test checks the correct and try counts the exercise reports for an
 * interval or a category, taken from the table of the current mode.
 */
#include "ExerciseFixture.h"

#include "ScoreFile.h"

#include <algorithm>
#include <climits>

using Previews = ExerciseFixture;

TEST_F(Previews, AnIntervalPlaysFromTheQuestionsRoot) {
    Exercise& e = startWithQuestion();
    const CurrentQuestion before = e.question();
    EXPECT_EQ(textOf(e.previewInterval(4, false).soundGone), "<none>");
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{before.rootNote, before.rootNote + 4}));
    EXPECT_EQ(e.question(), before);
}

TEST_F(Previews, AltMovesThePreviewToARandomRootAndKeepsTheQuestion) {
    Exercise& e = startWithQuestion();
    const CurrentQuestion before = e.question();
    e.seed(7);
    RandomGenerator expected;
    expected.seed(7);

    e.previewInterval(16, true);
    // The alt root is the seeded generator's next value modulo 96. The chord below uses the
    // following value, modulo 98, so draws must happen in this order.
    const int intervalRoot = expected.next() % 96;
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{intervalRoot, intervalRoot + 16}));

    e.set(Setting::learningMode, chordsMode);
    e.previewCategory(3, true); // Half diminished
    const int chordRoot = expected.next() % 98;
    auto notes = lastNotesPlayed();
    // The notes are sorted, because inversion and arpeggio settings can change the order in which
    // the chord's tones are played.
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, (std::vector<int>{chordRoot, chordRoot + 3, chordRoot + 6}));
    EXPECT_EQ(e.question(), before);
}

TEST_F(Previews, ACategoryPlaysItsScaleInTheScalesModeAndItsChordElsewhere) {
    Exercise& e = startWithQuestion();
    const int root = e.question().rootNote;
    e.set(Setting::learningMode, scalesMode);
    e.set(Setting::scaleNotes, 5);
    // Half diminished: Locrian #1, and the line says it was a scale.
    EXPECT_EQ(e.previewCategory(3, false).played, scalePreviewText);
    // Five scale notes give the first five steps of the category's scale from the root.
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{root, root + 1, root + 3, root + 5, root + 6}));

    e.set(Setting::learningMode, intervalsMode);
    EXPECT_EQ(e.previewCategory(0, false).played, chordPreviewText); // Major, three tones
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{root, root + 4, root + 7}));
}

TEST_F(Previews, TheStatisticsOfAnAnswerComeFromTheTableOfTheMode) {
    ScoreTables tables;
    tables.scores[3] = {2, 3};
    tables.scaleConfusion[3][3] = 1;
    tables.scaleConfusion[3][0] = 2;
    tables.chordConfusion[3][3] = 4;
    tables.chordConfusion[3][1] = INT_MAX;
    tables.chordConfusion[3][2] = INT_MAX; // the tries' sum does not overflow before it is cut
    ASSERT_TRUE(saveScoreFile(QStringLiteral("SONABRIX.SCR"), tables));
    Exercise& e = startWithQuestion();

    auto pair = [](AnswerCounts counts) { return std::pair(counts.correct, counts.tries); };
    EXPECT_EQ(pair(e.intervalCounts(3)), std::pair(2U, 3U));
    EXPECT_EQ(pair(e.intervalCounts(6)), std::pair(0U, 0U));
    // In Intervals mode the category counts come from the scale table: 1 right of 1 + 2 tries in
    // row 3.
    EXPECT_EQ(pair(e.categoryCounts(3)), std::pair(1U, 3U)); // the Intervals mode: the scales'
    e.set(Setting::learningMode, scalesMode);
    EXPECT_EQ(pair(e.categoryCounts(3)), std::pair(1U, 3U));
    e.set(Setting::learningMode, chordsMode);
    EXPECT_EQ(pair(e.categoryCounts(3)), std::pair(4U, 2U)); // 4 + 2 x (2^31 - 1), cut to 32 bits
}
