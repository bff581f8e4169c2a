/*
 * Checks the score file's text and ScorePair's adding: the file has 17 lines of 19 counts, each an
 * interval's correct and tries followed by its 17 confusion counts, then 10 lines of 5 chord and
 * scale counts, 373 in all; each count is followed by a space and each line ends in CRLF, and
 * reading takes the numbers in that order and zeroes whatever it does not reach.
 */
#include <gtest/gtest.h>

#include "ScoreTables.h"
#include "ScoreTablesSupport.h"

#include <climits>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::string repeated(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

TEST(ScorePair, AddsFieldByField) {
    ScorePair pair;
    EXPECT_EQ(pair, (ScorePair{0, 0}));
    pair += ScorePair{0, 1};
    pair += ScorePair{1, 0};
    pair += ScorePair{2, 3};
    EXPECT_EQ(pair, (ScorePair{3, 4}));
}

// Adding saturates at INT_MAX: INT_MAX - 1 plus 1 reaches INT_MAX, and INT_MAX plus 1 stays there,
// in each field on its own.
TEST(ScorePair, CountsStayAtTheTopInsteadOfWrapping) {
    ScorePair pair{INT_MAX - 1, INT_MAX};
    pair += ScorePair{1, 1};
    EXPECT_EQ(pair, (ScorePair{INT_MAX, INT_MAX}));
    pair += ScorePair{1, 0};
    EXPECT_EQ(pair, (ScorePair{INT_MAX, INT_MAX}));
    EXPECT_EQ(addCounts(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(addCounts(41, 1), 42);
}

TEST(ScoreFile, ZerosAreExactly800Bytes) {
    // 17 lines of 19 zeros take 17 × 40 bytes, which is 680, and 10 lines of 5 take 10 × 12, which
    // is 120, so 800 in all.
    const std::string expected =
        repeated(repeated("0 ", 19) + "\r\n", 17) + repeated(repeated("0 ", 5) + "\r\n", 10);
    const std::string text = formatScoreFile(ScoreTables{});
    EXPECT_EQ(text.size(), 800u);
    EXPECT_EQ(text, expected);
}

TEST(ScoreFile, AnIntervalAskedThreeTimesRightTwiceAndOnceTakenForFive) {
    ScoreTables tables;
    tables.scores[6] = {2, 3};
    tables.intervalConfusion[6][6] = 2;
    tables.intervalConfusion[6][5] = 1;
    const std::string text = formatScoreFile(tables);
    const std::string zeroLine = repeated("0 ", 19) + "\r\n";
    const std::string line7 = "2 3 0 0 0 0 0 1 2 0 0 0 0 0 0 0 0 0 0 \r\n";
    EXPECT_EQ(text.substr(0, 6 * zeroLine.size()), repeated(zeroLine, 6));
    EXPECT_EQ(text.substr(6 * zeroLine.size(), line7.size()), line7);
}

TEST(ScoreFile, NegativeAndExtremeNumbersAreWrittenPlain) {
    ScoreTables tables;
    tables.chordConfusion[0][0] = -17;
    tables.chordConfusion[0][1] = INT_MIN;
    tables.chordConfusion[0][4] = INT_MAX;
    const std::string text = formatScoreFile(tables);
    EXPECT_NE(text.find("\r\n-17 -2147483648 0 0 2147483647 \r\n"), std::string::npos);
}

TEST(ScoreFile, TextRoundTripKeepsAll373Counts) {
    const ScoreTables written = distinctTables();
    // Reading starts from leftovers, so the read tables can match only if every count is
    // overwritten.
    ScoreTables read = leftovers();
    parseScoreFile(formatScoreFile(written), read);
    expectSameCounts(read, written);
}

TEST(ScoreFile, AnyWhitespaceSeparatesAndPlusIsASign) {
    ScoreTables tables;
    parseScoreFile("\t 3\n\n4\v+5\f6\r\n", tables);
    EXPECT_EQ(tables.scores[0], (ScorePair{3, 4}));
    EXPECT_EQ(tables.intervalConfusion[0][0], 5);
    EXPECT_EQ(tables.intervalConfusion[0][1], 6);
}

TEST(ScoreFile, ANegativeCountIsReadAsNone) {
    ScoreTables tables;
    // The result is false with only four numbers; each negative, -0 among them, is stored as 0,
    // and 7 is stored as itself.
    EXPECT_FALSE(parseScoreFile("-3 -2147483648 -0 7", tables));
    EXPECT_EQ(tables.scores[0], (ScorePair{0, 0}));
    EXPECT_EQ(tables.intervalConfusion[0][0], 0);
    EXPECT_EQ(tables.intervalConfusion[0][1], 7);
}

// Reading stops for good at the first token that is not a 32-bit number; everything not read is 0,
// the score pairs included.
TEST(ScoreFile, ReadingStopsAtTheEndOrTheFirstNonNumber) {
    struct Case {
        const char* text;
        int countsRead; // how many leading numbers of "1 2 3 4 5" were taken
    };
    // A token with a trailing letter, a bare or doubled sign, or a number beyond 32 bits ends
    // reading before it; junk after five numbers still leaves all five read.
    const Case cases[] = {
        {"", 0},
        {"1 2 3", 3},
        {"1 2 3 x 5", 3},
        {"1 2 3abc 4 5", 2},
        {"1 2 - 4 5", 2},
        {"1 2 +-3 4 5", 2},
        {"1 2 3 2147483648 5", 3},
        {"1 -2147483649 3 4 5", 1},
        {"1 2 3 4 5 junk", 5},
    };
    // (Each case has fewer than the 373 numbers, so none of them reads as a score file.)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScoreTables tables = leftovers();
        EXPECT_FALSE(parseScoreFile(c.text, tables));
        ScoreTables expected;
        const std::int32_t numbers[] = {1, 2, 3, 4, 5};
        std::int32_t* targets[] = {&expected.scores[0].correct, &expected.scores[0].tries,
                                   &expected.intervalConfusion[0][0],
                                   &expected.intervalConfusion[0][1],
                                   &expected.intervalConfusion[0][2]};
        for (int i = 0; i < c.countsRead; ++i) {
            *targets[i] = numbers[i];
        }
        expectSameCounts(tables, expected);
    }
}

TEST(ScoreFile, AFileEndingInsideTheChordCountsLeavesTheRestZero) {
    const ScoreTables full = distinctTables();
    const std::string text = formatScoreFile(full);
    // Cut after the 17 interval lines and two numbers of the chord counts.
    std::size_t cut = 0;
    for (int line = 0; line < 17; ++line) {
        cut = text.find("\r\n", cut) + 2;
    }
    // The cut lands just after the second chord count's trailing space.
    cut = text.find(' ', text.find(' ', cut) + 1) + 1;
    ScoreTables read = leftovers();
    parseScoreFile(std::string_view(text).substr(0, cut), read);

    ScoreTables expected = full;
    // Both the chord and the scale counts are cleared and then the two that were read are put
    // back, so every count after the cut is expected as 0.
    std::memset(expected.chordConfusion, 0, sizeof expected.chordConfusion);
    std::memset(expected.scaleConfusion, 0, sizeof expected.scaleConfusion);
    expected.chordConfusion[0][0] = full.chordConfusion[0][0];
    expected.chordConfusion[0][1] = full.chordConfusion[0][1];
    expectSameCounts(read, expected);
}

} // namespace
