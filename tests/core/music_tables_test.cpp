/*
 * Checks the scale and chord tables: scaleNoteCount(row, span) must equal the number of a row's
 * offsets, the running sums of its steps, that are no higher than span, and 0 for a row outside
 * the table; the chord steps and each category's scale row are pinned to fixed values.
 */
#include "MusicTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <numeric>
#include <ostream>
#include <vector>

namespace {

struct CountCase {
    int row;
    int span;
    int expected;
};

// Names a failing case by its row and span in the test's output.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << "row " << c.row << " span " << c.span;
}

class ScaleNoteCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ScaleNoteCountTest, CountsTheNotesWithinTheSpan) {
    EXPECT_EQ(scaleNoteCount(GetParam().row, GetParam().span), GetParam().expected);
}

// Row 0's offsets are 0 2 4 5 7 9 11 12 14 and so on, so span 13 counts 8 of them and span 11
// counts 7; a negative span counts none, span 0 counts only the root, and any span past the row's
// last offset counts all 17.
INSTANTIATE_TEST_SUITE_P(
    ScaleNoteCount, ScaleNoteCountTest,
    ::testing::Values(CountCase{0, 13, 8}, CountCase{1, 13, 6}, CountCase{8, 13, 10},
                      CountCase{10, 13, 8}, CountCase{17, 13, 8}, CountCase{26, 13, 9},
                      CountCase{30, 13, 14}, CountCase{30, 16, 17}, CountCase{0, 0, 1},
                      CountCase{6, 0, 1}, CountCase{30, 0, 1}, CountCase{0, -1, 0},
                      CountCase{30, INT_MIN, 0}, CountCase{6, 31, 16}, CountCase{6, 32, 17},
                      CountCase{1, 1000, 17}, CountCase{18, INT_MAX, 17}, CountCase{0, 11, 7},
                      CountCase{0, 12, 8}));

// Only a hand-edited profile can name a scale outside the table; it has no notes, and nothing
// is read outside the table.
INSTANTIATE_TEST_SUITE_P(ScaleNoteCountUnknownRow, ScaleNoteCountTest,
                         ::testing::Values(CountCase{-1, 13, 0}, CountCase{31, 13, 0},
                                           CountCase{31, 0, 0}, CountCase{INT_MIN, 100, 0},
                                           CountCase{INT_MAX, 100, 0}));

std::vector<int> offsetsOf(int row) {
    std::vector<int> offsets;
    // The row's 17 steps, the first of them 0, are summed in turn to give each note's semitone
    // offset from the root.
    std::partial_sum(std::begin(scaleSteps[row]), std::end(scaleSteps[row]),
                     std::back_inserter(offsets));
    return offsets;
}

TEST(ScaleSteps, EveryRowStartsAtTheRootAndRisesByOneToThreeSemitones) {
    for (int row = 0; row < scaleCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(scaleSteps[row][0], 0);
        for (int i = 1; i < scaleStepCount; ++i) {
            EXPECT_GE(scaleSteps[row][i], 1);
            EXPECT_LE(scaleSteps[row][i], 3);
        }
        const int last = offsetsOf(row).back();
        // The 16 steps after the root, each 1 to 3, could put the last offset anywhere from 16 to
        // 48; the table must keep it within 16 to 38.
        EXPECT_GE(last, 16);
        EXPECT_LE(last, 38);
    }
}

TEST(ScaleSteps, LastOffsetsOfTheExtremeScales) {
    EXPECT_EQ(offsetsOf(30).back(), 16); // Chromatic
    EXPECT_EQ(offsetsOf(6).back(), 32);  // Augmented
    EXPECT_EQ(offsetsOf(15).back(), 32); // Whole tone
    EXPECT_EQ(offsetsOf(1).back(), 38);  // Major pentatonic
    EXPECT_EQ(offsetsOf(18).back(), 38); // Minor pentatonic
}

TEST(ScaleSteps, MajorAndBluesNotes) {
    EXPECT_EQ(offsetsOf(0),
              (std::vector<int>{0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24, 26, 28}));
    EXPECT_EQ(offsetsOf(9),
              (std::vector<int>{0, 3, 5, 6, 7, 10, 12, 15, 17, 18, 19, 22, 24, 27, 29, 32, 34}));
}

TEST(ScaleSteps, CountAgreesWithTheOffsetsForEveryRowAndSpan) {
    for (int row = 0; row < scaleCount; ++row) {
        const std::vector<int> offsets = offsetsOf(row);
        // Spans from -1 to 40 reach below the root and beyond the highest last offset, 38.
        for (int span = -1; span <= 40; ++span) {
            const auto within = std::count_if(offsets.begin(), offsets.end(),
                                              [span](int offset) { return offset <= span; });
            EXPECT_EQ(scaleNoteCount(row, span), within) << "row " << row << " span " << span;
        }
    }
}

TEST(MusicTablesChords, StepsPerCategory) {
    // Each category has four steps followed by a closing 0.
    const std::int32_t expected[categoryCount][chordStepCount] = {
        {4, 3, 4, 3, 0}, {4, 3, 3, 4, 0}, {3, 4, 3, 4, 0}, {3, 3, 4, 4, 0}, {3, 3, 3, 3, 0}};
    for (int category = 0; category < categoryCount; ++category) {
        for (int i = 0; i < chordStepCount; ++i) {
            EXPECT_EQ(chordSteps[category][i], expected[category][i])
                << "category " << category << " entry " << i;
        }
    }
}

TEST(MusicTablesChords, CategoryScalesAndTheirOctaveCounts) {
    // Row 8 has 10 offsets up to 13 and row 26 has 9, while the others have 8, as the
    // ScaleNoteCount cases with span 13 also expect.
    const int expectedRows[categoryCount] = {0, 10, 17, 26, 8};
    const int expectedOctaveCounts[categoryCount] = {8, 8, 8, 9, 10};
    for (int category = 0; category < categoryCount; ++category) {
        EXPECT_EQ(categoryScales[category], expectedRows[category]);
        EXPECT_EQ(scaleNoteCount(categoryScales[category], 13), expectedOctaveCounts[category]);
    }
}

} // namespace
