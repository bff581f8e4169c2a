#pragma once

#include "ScoreTables.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

// Score tables for the tests of the score file's text and of its file, and their comparison.

// Every count distinct, with 0 and the 32-bit top among them.
inline ScoreTables distinctTables() {
    ScoreTables tables;
    std::int32_t next = 1;
    for (auto& pair : tables.scores) {
        pair.correct = next++;
        pair.tries = next++;
    }
    for (auto& row : tables.intervalConfusion) {
        for (auto& count : row) {
            count = next++ * 7;
        }
    }
    for (auto* table : {&tables.chordConfusion, &tables.scaleConfusion}) {
        for (auto& row : *table) {
            for (auto& count : row) {
                count = next++ * 1000;
            }
        }
    }
    tables.scores[3].correct = 0;
    tables.intervalConfusion[16][16] = INT_MAX;
    tables.scaleConfusion[4][4] = 0;
    return tables;
}

inline void expectSameCounts(const ScoreTables& actual, const ScoreTables& expected) {
    EXPECT_EQ(formatScoreFile(actual), formatScoreFile(expected));
    EXPECT_EQ(actual.scores, expected.scores);
    EXPECT_EQ(0, std::memcmp(actual.intervalConfusion, expected.intervalConfusion,
                             sizeof expected.intervalConfusion));
    EXPECT_EQ(0, std::memcmp(actual.chordConfusion, expected.chordConfusion,
                             sizeof expected.chordConfusion));
    EXPECT_EQ(0, std::memcmp(actual.scaleConfusion, expected.scaleConfusion,
                             sizeof expected.scaleConfusion));
}

// Scores that an earlier file left, so that a test can see what reading replaces.
inline ScoreTables leftovers() {
    ScoreTables tables;
    for (auto& pair : tables.scores) {
        pair = {5, 9};
    }
    tables.intervalConfusion[2][3] = 4;
    tables.chordConfusion[1][1] = 6;
    tables.scaleConfusion[0][4] = 8;
    return tables;
}
