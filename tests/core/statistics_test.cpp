/*
 * Checks the exercise statistics routines against exact figures: a question's span, the root and
 * interval draws, the interval weights and success ratio, the tempo, the next category and the
 * score line. Each case gets a freshly seeded RandomGenerator, and seedDrawing finds a seed whose
 * first draw is a chosen number, so boundary draws can be hit exactly. intervalWeights fills the
 * weights that drawInterval then reads and inverts in place, so each draw case builds them again
 * first. Entries that should stay untouched start as a sentinel and are checked afterwards.
 */
#include <gtest/gtest.h>

#include "Statistics.h"

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {

// Negative sentinel the tests compare against to show that an entry was left unwritten.
constexpr float unset = -123.0f;
// The float nearest 1/14, which is the floor weight when MaxInterval is 13; written out so that
// EXPECT_EQ can compare exactly.
constexpr float oneFourteenth = 0.0714285746f;

// The seed whose first draw is the given value. The draws' tables hold it to its word: one draw
// more or less moves their boundary cases (4095 and 4096, 32766 and 32767) to another interval.
std::uint32_t seedDrawing(int value) {
    // Solves seed × multiplier + 12345 = value << 16 modulo 2^32 for the seed. For value 1000 the
    // target is 65536000, and the seed is (65536000 − 12345) times the inverse.
    constexpr std::uint32_t multiplier = 1103515245u;
    std::uint32_t inverse = multiplier; // Newton's iteration for the inverse modulo 2^32
    // An odd multiplier is its own inverse modulo 8, so the start is right in 3 bits; each step
    // doubles that, and five steps give 96 bits, more than the 32 needed.
    for (int i = 0; i < 5; ++i) {
        inverse *= 2u - multiplier * inverse;
    }
    // Unsigned arithmetic wraps modulo 2^32, the ring the inverse belongs to; the shift keeps only
    // the low 16 bits of value.
    return ((static_cast<std::uint32_t>(value) << 16) - 12345u) * inverse;
}

// A generator seeded before use, so each case starts the same sequence.
RandomGenerator seeded(std::uint32_t seed) {
    RandomGenerator random;
    random.seed(seed);
    return random;
}

// Weight buffer filled with the sentinel, so a test can see which entries intervalWeights and
// drawInterval wrote.
struct Weights {
    float w[intervalCount];
    Weights() { std::fill(std::begin(w), std::end(w), unset); }
};

// Default settings except MaxInterval and scale mode; with mode 0 the scale intervals up to 13 are
// 0, 2, 4, 5, 7, 9, 11 and 12.
ExerciseSettings intervals(int maxInterval, int scaleMode = 0) {
    ExerciseSettings settings;
    settings.maxInterval = maxInterval;
    settings.scaleMode = scaleMode;
    return settings;
}

TEST(ExerciseSpan, ByLearningMode) {
    struct Case {
        std::int32_t mode, scaleNotes, tones, currentInterval;
        int span;
    };
    // The span follows the mode: the scale's note count for scales, four semitones a tone for
    // chords (4 tones → 16), the current interval for intervals, and 13 for any other mode. Chord
    // spans stop at the int limits instead of wrapping.
    const Case cases[] = {
        {scalesMode, 7, 3, 9, 7},
        {scalesMode, 13, 3, 9, 13},
        {chordsMode, 7, 3, 9, 12},
        {chordsMode, 7, 4, 9, 16},
        {intervalsMode, 7, 3, 9, 9},
        {intervalsMode, 7, 3, 0, 0},
        {0, 7, 3, 9, 13},
        {2040, 7, 3, 9, 13},
        {chordsMode, 7, INT_MAX, 9, INT_MAX}, // no overflow from a hand-edited Tones
        {chordsMode, 7, INT_MIN, 9, INT_MIN},
    };
    for (const Case& c : cases) {
        ExerciseSettings settings;
        settings.learningMode = c.mode;
        settings.scaleNotes = c.scaleNotes;
        settings.tones = c.tones;
        CurrentQuestion question;
        question.currentInterval = c.currentInterval;
        EXPECT_EQ(exerciseSpan(settings, question), c.span) << c.mode << ' ' << c.tones;
    }
}

TEST(DrawRoot, FirstNextWithTheDefaultsDrawsFrom48To60) {
    const ExerciseSettings defaults;
    RandomGenerator random = seeded(1);
    // The defaults give notes 48 to 61 and span 0, so 13 roots; 16838 = 13 × 1295 + 3 picks the
    // fourth root, 51.
    EXPECT_EQ(drawRoot(defaults, 0, random), 48 + 16838 % 13); // 51

    std::set<int> roots;
    // 2000 draws are enough to hit each of the 13 roots, and the set shows none outside them.
    for (int i = 0; i < 2000; ++i) {
        roots.insert(drawRoot(defaults, 0, random));
    }
    EXPECT_EQ(roots, (std::set<int>{48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60}));
}

TEST(DrawRoot, NoRoomKeepsTheLowestNote) {
    ExerciseSettings settings; // 48 to 61
    RandomGenerator random = seeded(1);
    // Three tones (span 12): d = 1, a draw is taken and the root is 48.
    EXPECT_EQ(drawRoot(settings, 12, random), 48);
    EXPECT_EQ(random.next(), 5758);
    // Four tones (span 16): d = -3, no draw.
    random.seed(1);
    EXPECT_EQ(drawRoot(settings, 16, random), 48);
    EXPECT_EQ(random.next(), 16838);
}

TEST(DrawRoot, ExtremeNotesFromAProfileDoNotOverflow) {
    ExerciseSettings settings;
    settings.lowestNote = INT_MIN;
    settings.highestNote = INT_MAX;
    RandomGenerator random = seeded(1);
    // The range width is 2^32 − 1, beyond int, so the first draw, 16838, lands as an offset from
    // INT_MIN.
    EXPECT_EQ(drawRoot(settings, 0, random), INT_MIN + 16838);

    settings.lowestNote = INT_MAX - 10;
    settings.highestNote = INT_MAX;
    random.seed(seedDrawing(1000));
    // A width of 10 less a span of −2000 gives 2010 choices; the draw 1000 would pass INT_MAX − 10
    // by 990, so the root is held at the highest note.
    EXPECT_EQ(drawRoot(settings, -2000, random), INT_MAX);

    settings.lowestNote = INT_MIN;
    settings.highestNote = INT_MIN;
    // A span wider than the range keeps the lowest note.
    EXPECT_EQ(drawRoot(settings, INT_MAX, random), INT_MIN);
}

TEST(IntervalWeights, NoAnswersMajorScaleUpTo13) {
    Weights weights;
    // With no answers, each scale interval scores 0 and is raised to the floor 1/(13 + 1).
    // Intervals outside the scale weigh 1, and the mean covers the eight scale intervals only.
    const float mean = intervalWeights(intervals(13), ScoreTables{}, weights.w);
    EXPECT_EQ(mean, oneFourteenth);
    EXPECT_EQ(1.0f / 14.0f, oneFourteenth);
    for (int k : {0, 2, 4, 5, 7, 9, 11, 12}) {
        EXPECT_EQ(weights.w[k], oneFourteenth) << k;
    }
    for (int k : {1, 3, 6, 8, 10, 13}) {
        EXPECT_EQ(weights.w[k], 1.0f) << k;
    }
    // Entries above MaxInterval are left as they were.
    EXPECT_EQ(weights.w[14], unset);
    EXPECT_EQ(weights.w[16], unset);
}

TEST(IntervalWeights, AScaleIntervalWeighsItsSuccessButNeverBelowTheFloor) {
    ScoreTables tables;
    // Each pair is {correct, tries}, and a scale interval weighs correct / (tries + 1).
    tables.scores[4] = {2, 3};   // 2 / 4 = 0.5
    tables.scores[2] = {0, 5};   // 0: the floor 1/14
    tables.scores[3] = {9, 9};   // not in the scale: still 1
    tables.scores[0] = {-7, -1}; // -7 / 0 = -infinity: the floor
    tables.scores[5] = {0, -1};  // 0 / 0 = NaN: the floor
    Weights weights;
    const float mean = intervalWeights(intervals(13), tables, weights.w);
    EXPECT_EQ(weights.w[4], 0.5f);
    EXPECT_EQ(weights.w[2], oneFourteenth);
    EXPECT_EQ(weights.w[3], 1.0f);
    EXPECT_EQ(weights.w[0], oneFourteenth);
    EXPECT_EQ(weights.w[5], oneFourteenth);
    float sum = 0.0f;
    for (int k : {0, 2, 4, 5, 7, 9, 11, 12}) {
        sum += weights.w[k];
    }
    // The mean divides by the eight scale intervals, not by all fourteen entries.
    EXPECT_EQ(mean, sum / 8.0f);
}

TEST(IntervalWeights, TheLargestTriesCountDoesNotOverflow) {
    ScoreTables tables;
    tables.scores[0] = {INT_MAX, INT_MAX}; // tries + 1 is 2^31, not a wrapped negative
    Weights weights;
    intervalWeights(intervals(13), tables, weights.w);
    // INT_MAX rounds to 2^31 in float, so the quotient is exactly 1.
    EXPECT_EQ(weights.w[0], 1.0f);
}

TEST(IntervalWeights, ChromaticUpTo16UsesAll16Steps) {
    Weights weights;
    // Mode 30 counts every step as a scale interval, so every entry takes the floor 1/17.
    const float mean = intervalWeights(intervals(16, 30), ScoreTables{}, weights.w);
    for (int k = 0; k < intervalCount; ++k) {
        EXPECT_EQ(weights.w[k], 1.0f / 17.0f) << k;
    }
    // Summing seventeen copies of 1/17 and dividing can differ in the last bits, hence FLOAT_EQ.
    EXPECT_FLOAT_EQ(mean, 1.0f / 17.0f);
}

// INT_MAX is included because the floor stays 1/17, so MaxInterval is clamped before one is added
// to it.
TEST(IntervalWeights, MaxIntervalAbove16StopsAtTheLastWeight) {
    for (int maxInterval : {17, 40, INT_MAX}) {
        Weights weights;
        const float mean = intervalWeights(intervals(maxInterval, 30), ScoreTables{}, weights.w);
        EXPECT_FLOAT_EQ(mean, 1.0f / 17.0f) << maxInterval; // taken as 16
        EXPECT_EQ(weights.w[16], 1.0f / 17.0f);
    }
}

TEST(IntervalWeights, MaxIntervalBelowZeroWritesNothingAndGivesNaN) {
    for (int maxInterval : {-1, -5, INT_MIN}) {
        Weights weights;
        // With no interval to weigh, the mean is 0 / 0.
        EXPECT_TRUE(std::isnan(intervalWeights(intervals(maxInterval), ScoreTables{}, weights.w)));
        for (float w : weights.w) {
            EXPECT_EQ(w, unset);
        }
    }
}

TEST(IntervalWeights, ScaleModeOutsideTheTableWeighsLikeMajor) {
    ScoreTables tables;
    tables.scores[4] = {2, 3};
    Weights major;
    const float majorMean = intervalWeights(intervals(16, 0), tables, major.w);
    // 31, −1 and both int extremes all fall back to mode 0's layout, matching it in weights and
    // mean bit for bit.
    for (int scaleMode : {31, -1, INT_MAX, INT_MIN}) {
        Weights weights;
        EXPECT_EQ(intervalWeights(intervals(16, scaleMode), tables, weights.w), majorMean);
        EXPECT_TRUE(std::equal(std::begin(weights.w), std::end(weights.w), std::begin(major.w)))
            << scaleMode;
    }
}

TEST(SuccessRatio, IntervalsModeIsTheMeanWeight) {
    // The same figure as the mean with no answers.
    EXPECT_EQ(successRatio(intervals(13), ScoreTables{}), oneFourteenth);
    // Never 1 in this mode: correct / (tries + 1) stays below it.
    ScoreTables allRight;
    for (int k = 0; k < intervalCount; ++k) {
        allRight.scores[k] = {1000, 1000};
    }
    EXPECT_LT(successRatio(intervals(13), allRight), 1.0f);
}

TEST(SuccessRatio, CategoryModesDivideTheDiagonalByAllAnswers) {
    ScoreTables tables;
    // For chords, the diagonal 2 + 1 over all four answers gives 0.75; the cell [1][0] counts as
    // an answer but not as a right one.
    tables.chordConfusion[0][0] = 2;
    tables.chordConfusion[2][2] = 1;
    tables.chordConfusion[1][0] = 1;
    tables.scaleConfusion[4][4] = 5;
    ExerciseSettings settings;
    settings.learningMode = chordsMode;
    EXPECT_EQ(successRatio(settings, tables), 0.75f);
    settings.learningMode = scalesMode;
    EXPECT_EQ(successRatio(settings, tables), 1.0f);
    settings.learningMode = 0; // no Mode item: the scale counts
    EXPECT_EQ(successRatio(settings, tables), 1.0f);
    settings.learningMode = chordsMode;
    // With no answers the ratio is 0 rather than 0 / 0.
    EXPECT_EQ(successRatio(settings, ScoreTables{}), 0.0f);
}

TEST(SuccessRatio, HugeCountsDoNotOverflowTheSums) {
    ScoreTables tables;
    // With every cell equal, the ratio is the diagonal's share of the cells. Sums of INT_MAX cells
    // would overflow int.
    for (auto& row : tables.chordConfusion) {
        for (auto& count : row) {
            count = INT_MAX;
        }
    }
    ExerciseSettings settings;
    settings.learningMode = chordsMode;
    EXPECT_FLOAT_EQ(successRatio(settings, tables), 0.2f);
}

TEST(DrawInterval, FirstNextWithTheDefaults) {
    const ExerciseSettings defaults;
    RandomGenerator random = seeded(1);
    // drawRoot takes the first draw, 16838, which leaves 5758 for the interval.
    EXPECT_EQ(drawRoot(defaults, 0, random), 51);
    Weights weights;
    intervalWeights(defaults, ScoreTables{}, weights.w);
    // 5758 / 32767 = 0.176: past 0 (0.125), reached at 2 (0.25).
    EXPECT_EQ(drawInterval(defaults, weights.w, random), 2);
    // The weights were inverted in place.
    EXPECT_EQ(weights.w[0], 1.0f - oneFourteenth);
    // Outside the scale the weight 1 inverts to 0, so those intervals never get a share.
    EXPECT_EQ(weights.w[1], 0.0f);
    // Nothing beyond MaxInterval is inverted.
    EXPECT_EQ(weights.w[14], unset);
}

TEST(DrawInterval, ExactDrawsFromTheCumulativeShares) {
    // Major up to 13 with no answers: eight scale intervals, 1/8 of the draw range each.
    struct Case {
        int draw, interval;
    };
    // r = draw / 32767 picks the first interval whose cumulative share reaches r. 4095 / 32767 ≈
    // 0.12497 stays under 0.125, while 4096 / 32767 ≈ 0.125004 passes it.
    const Case cases[] = {{0, 0},     {4095, 0},   {4096, 2},   {8191, 2},
                          {8192, 4},  {12287, 4},  {12288, 5},  {16383, 5},
                          {16384, 7}, {28671, 11}, {28672, 12}, {32766, 12}};
    for (const Case& c : cases) {
        // The weights are rebuilt for each case because drawInterval inverts them in place.
        Weights weights;
        intervalWeights(intervals(13), ScoreTables{}, weights.w);
        RandomGenerator random = seeded(seedDrawing(c.draw));
        EXPECT_EQ(drawInterval(intervals(13), weights.w, random), c.interval) << c.draw;
    }
}

// A draw of 32767 gives r = 1.0, which the last cumulative share may miss by a rounding.
TEST(DrawInterval, TheTopDrawWhenRoundingFallsShort) {
    struct Case {
        int maxInterval, scaleMode, interval;
    };
    // The fallback is the interval above MaxInterval, but never above 16: 9 → 10, 13 → 14, 16 →
    // 16.
    const Case cases[] = {
        {13, 0, 12},  // the shares reach 1.0: the last scale interval
        {9, 0, 10},   // short: the next interval up, outside the scale
        {13, 30, 14}, // short: above MaxInterval
        {16, 0, 16},  // short at 16: MaxInterval, not 17
        {16, 17, 16}, // short at 16, whose last scale interval is 15
    };
    for (const Case& c : cases) {
        Weights weights;
        intervalWeights(intervals(c.maxInterval, c.scaleMode), ScoreTables{}, weights.w);
        RandomGenerator random = seeded(seedDrawing(32767));
        EXPECT_EQ(drawInterval(intervals(c.maxInterval, c.scaleMode), weights.w, random),
                  c.interval)
            << c.maxInterval << ' ' << c.scaleMode;
    }
}

TEST(DrawInterval, OnlyScaleIntervalsAreDrawnAboutOneInEightEach) {
    const ExerciseSettings defaults;
    RandomGenerator random = seeded(1);
    std::map<int, int> drawn;
    // 8000 draws give about 1000 per scale interval; 100 either way allows for chance.
    for (int i = 0; i < 8000; ++i) {
        Weights weights;
        intervalWeights(defaults, ScoreTables{}, weights.w);
        ++drawn[drawInterval(defaults, weights.w, random)];
    }
    std::set<int> intervalsDrawn;
    for (const auto& [interval, count] : drawn) {
        intervalsDrawn.insert(interval);
        EXPECT_NEAR(count, 1000, 100) << interval;
    }
    EXPECT_EQ(intervalsDrawn, (std::set<int>{0, 2, 4, 5, 7, 9, 11, 12}));
}

TEST(DrawInterval, NothingQualifyingBelow16GivesTheNextIntervalUp) {
    // MaxInterval 0: the floor 1/1 makes the one weight 1, inverted 0, so 0/0 never qualifies.
    Weights weights;
    intervalWeights(intervals(0), ScoreTables{}, weights.w);
    RandomGenerator random = seeded(1);
    // The fallback is MaxInterval + 1.
    EXPECT_EQ(drawInterval(intervals(0), weights.w, random), 1);
    EXPECT_EQ(random.next(), 5758) << "exactly one draw was taken";
}

TEST(DrawInterval, NothingQualifyingAt16GivesMaxIntervalAndNeverRedraws) {
    // Every scale interval already right every time (a hand-edited file): all weights 1, all
    // inverted weights 0; the rule's 17 has no score and no button.
    ScoreTables tables;
    for (auto& pair : tables.scores) {
        pair = {1, 0};
    }
    // 17 and INT_MAX are clamped to 16, so the fallback stays 16.
    for (int maxInterval : {16, 17, INT_MAX}) {
        Weights weights;
        intervalWeights(intervals(maxInterval), tables, weights.w);
        RandomGenerator random = seeded(1);
        EXPECT_EQ(drawInterval(intervals(maxInterval), weights.w, random), 16) << maxInterval;
        EXPECT_EQ(random.next(), 5758) << "exactly one draw was taken";
    }
}

TEST(DrawInterval, ATotalOfZeroFromMixedSignsDividesAsIEEEDoes) {
    // Hand-edited scores: unison weighs 0.5 (inverted +0.5), the major 2nd 1.5 (inverted -0.5).
    ScoreTables tables;
    tables.scores[0] = {1, 1};
    tables.scores[2] = {3, 1};
    Weights weights;
    // With MaxInterval 2, unison and the major 2nd are scale intervals and the minor 2nd inverts
    // to 0, so the inverted total 0.5 + 0 − 0.5 is 0.
    intervalWeights(intervals(2), tables, weights.w);
    // The draw 32767 gives r = 1, which the infinite first share reaches.
    RandomGenerator random = seeded(seedDrawing(32767));
    EXPECT_EQ(drawInterval(intervals(2), weights.w, random), 0); // 0.5 / 0 is +infinity
}

TEST(DrawInterval, MaxIntervalBelowZeroGivesUnisonAfterOneDraw) {
    for (int maxInterval : {-1, -2, INT_MIN}) {
        Weights weights;
        intervalWeights(intervals(maxInterval), ScoreTables{}, weights.w);
        RandomGenerator random = seeded(1);
        // One draw is still taken, and with nothing written there is nothing to invert.
        EXPECT_EQ(drawInterval(intervals(maxInterval), weights.w, random), 0) << maxInterval;
        EXPECT_EQ(random.next(), 5758);
        for (float w : weights.w) {
            EXPECT_EQ(w, unset);
        }
    }
}

TEST(DrawInterval, ResultStaysWithin0To16) {
    ScoreTables tables;
    // Unison's weight of −25 is raised to the floor, while the fifth's 20 inverts to −19, so the
    // inverted weights mix signs.
    tables.scores[0] = {-50, 1};
    tables.scores[7] = {40, 1};
    for (int maxInterval : {-3, 0, 1, 8, 15, 16, 17, 1000}) {
        for (int scaleMode : {0, 6, 30, 99}) {
            // Each pair of settings gets its own seed; negative products become large unsigned
            // seeds under the conversion's modulo rule.
            RandomGenerator random =
                seeded(static_cast<std::uint32_t>(maxInterval * 31 + scaleMode));
            for (int i = 0; i < 300; ++i) {
                Weights weights;
                intervalWeights(intervals(maxInterval, scaleMode), tables, weights.w);
                const int interval =
                    drawInterval(intervals(maxInterval, scaleMode), weights.w, random);
                // ASSERT stops at the first interval out of range instead of reporting up to 300
                // of them.
                ASSERT_GE(interval, 0);
                ASSERT_LE(interval, 16);
            }
        }
    }
}

TEST(TempoForRatio, FiguresOfTheAutomaticAndFixedTempo) {
    struct Case {
        std::int32_t tempo;
        float ratio;
        std::uint32_t microseconds;
    };
    // The automatic tempo (0) is 30 + 170 × ratio bpm, truncated. The period is 1,000,000 / bpm,
    // truncated, then times 60, so 30 bpm gives 1,999,980 rather than 2,000,000, and a fixed 120
    // gives 8333 × 60.
    const Case cases[] = {
        {0, oneFourteenth, 1'428'540}, // 42 bpm: 23,809 x 60
        {0, 0.0f, 1'999'980},          // 30 bpm
        {0, 1.0f, 300'000},            // 200 bpm
        {0, -0.1f, 4'615'380},         // 13 bpm from a negative ratio, as computed
        {120, 0.5f, 499'980},
        {300, 0.5f, 199'980},
        {1, 0.5f, 60'000'000},
        {2, 0.5f, 30'000'000},
        {3, 0.5f, 19'999'980},
        {4, 0.5f, 15'000'000},
    };
    for (const Case& c : cases) {
        ExerciseSettings settings;
        settings.tempo = c.tempo;
        EXPECT_EQ(tempoForRatio(settings, c.ratio), c.microseconds) << c.tempo << ' ' << c.ratio;
    }
}

TEST(TempoForRatio, NoRateFallsBackToTheSlowestAutomaticTempo) {
    constexpr std::uint32_t slowest = 1'999'980; // 30 bpm
    struct Case {
        std::int32_t tempo;
        float ratio;
    };
    // Any bpm at or below zero, NaN included, is replaced by 30; a negative fixed tempo is
    // replaced the same way.
    const Case cases[] = {
        {0, std::numeric_limits<float>::quiet_NaN()}, // MaxInterval below 0: 0 bpm
        {0, -30.0f / 170.0f},                         // 0 bpm
        {0, -1.0f},                                   // -140 bpm
        {0, -std::numeric_limits<float>::infinity()},
        {-5, 0.5f}, // would wrap into 0 microseconds
        {INT_MIN, 0.5f},
    };
    for (const Case& c : cases) {
        ExerciseSettings settings;
        settings.tempo = c.tempo;
        EXPECT_EQ(tempoForRatio(settings, c.ratio), slowest) << c.tempo << ' ' << c.ratio;
    }
}

TEST(TempoForRatio, HugeRatesStopAtOneMillionBeatsPerMinute) {
    ExerciseSettings settings;
    // bpm is capped at 1,000,000, one microsecond a beat, times 60; a larger bpm would truncate
    // the period to 0.
    for (std::int32_t tempo : {1'000'000, 1'000'001, INT_MAX}) {
        settings.tempo = tempo;
        EXPECT_EQ(tempoForRatio(settings, 0.5f), 60u) << tempo; // not 0
    }
    settings.tempo = 0;
    // Infinite and huge automatic ratios meet the same cap.
    EXPECT_EQ(tempoForRatio(settings, std::numeric_limits<float>::infinity()), 60u);
    EXPECT_EQ(tempoForRatio(settings, 1e30f), 60u);
}

TEST(NextCategory, ExactDrawsByMode) {
    struct Case {
        std::int32_t mode, tones, scaleNotes;
        std::vector<int> categories; // from seed 1: 16838, 5758, 10113, 17515, 31051
    };
    // The enabled categories set the modulus. It is three for 3-tone chords and 5-note scales,
    // with remainders 0, 1, 2 giving 0, 4, 2 (16838 % 3 = 2 → 2). It is two for 3-note scales,
    // with 0, 1 giving 0, 2. Otherwise it is five and the remainder is the category itself (16838
    // % 5 = 3). Mode 0 draws from all five even with three scale notes.
    const Case cases[] = {
        {chordsMode, 3, 13, {2, 4, 0, 4, 4}}, // modulo 3 into Major, Diminished, Minor
        {scalesMode, 3, 5, {2, 4, 0, 4, 4}},
        {scalesMode, 3, 3, {0, 0, 2, 2, 2}}, // modulo 2: Major or Minor
        {scalesMode, 3, 7, {3, 3, 3, 0, 1}}, // modulo 5: the category itself
        {scalesMode, 3, 13, {3, 3, 3, 0, 1}},
        {chordsMode, 4, 5, {3, 3, 3, 0, 1}},
        {0, 3, 3, {3, 3, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        ExerciseSettings settings;
        settings.learningMode = c.mode;
        settings.tones = c.tones;
        settings.scaleNotes = c.scaleNotes;
        RandomGenerator random = seeded(1);
        std::vector<int> drawn;
        for (std::size_t i = 0; i < c.categories.size(); ++i) {
            drawn.push_back(nextCategory(settings, random));
        }
        EXPECT_EQ(drawn, c.categories) << c.mode << ' ' << c.tones << ' ' << c.scaleNotes;
    }
}

TEST(NextCategory, DrawsOnlyTheEnabledCategories) {
    struct Case {
        std::int32_t mode, tones, scaleNotes;
        std::set<int> categories;
    };
    const Case cases[] = {
        {chordsMode, 3, 13, {0, 2, 4}},      {chordsMode, 5, 13, {0, 1, 2, 3, 4}},
        {scalesMode, 3, 3, {0, 2}},          {scalesMode, 3, 5, {0, 2, 4}},
        {scalesMode, 3, 7, {0, 1, 2, 3, 4}}, {scalesMode, 3, 10, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        ExerciseSettings settings;
        settings.learningMode = c.mode;
        settings.tones = c.tones;
        settings.scaleNotes = c.scaleNotes;
        // 500 draws from seed 99 must hit every enabled category and no other.
        RandomGenerator random = seeded(99);
        std::set<int> drawn;
        for (int i = 0; i < 500; ++i) {
            drawn.insert(nextCategory(settings, random));
        }
        EXPECT_EQ(drawn, c.categories) << c.mode << ' ' << c.tones << ' ' << c.scaleNotes;
    }
}

TEST(ScoreLine, PercentIsTruncatedTowardZero) {
    EXPECT_EQ(scoreLine(oneFourteenth), "Averaging 7% correct");
    EXPECT_EQ(scoreLine(0.0f), "Averaging 0% correct");
    EXPECT_EQ(scoreLine(0.75f), "Averaging 75% correct");
    EXPECT_EQ(scoreLine(1.0f), "Averaging 100% correct");
    // The percent is ratio × 100 cut toward zero: 0.999 → 99.9 → 99 and −0.015 → −1.5 → −1. NaN
    // gives 0, and values out of range stop at the int limits.
    EXPECT_EQ(scorePercent(0.999f), 99);
    EXPECT_EQ(scorePercent(-0.015), -1);
    EXPECT_EQ(scorePercent(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(scorePercent(std::numeric_limits<double>::infinity()), INT_MAX);
    EXPECT_EQ(scorePercent(-1e20), INT_MIN);
}

} // namespace
