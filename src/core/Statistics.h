#pragma once

#include <cstdint>
#include <string>

#include "ExerciseSettings.h"
#include "RandomGenerator.h"
#include "ScoreTables.h"

// What the next question is and how fast it is played. Pure functions of the settings, the
// scores and the shared generator; the caller stores what they give. Ratios and weights are
// single precision, sums wider, and every conversion to an integer truncates toward zero.

// The automatic tempo's bounds in beats per minute.
inline constexpr std::int32_t slowestAutomaticTempo = 30;
inline constexpr std::int32_t fastestAutomaticTempo = 200;

// Semitones above the root that the next question may reach; in the Intervals mode the interval
// of the question before.
int exerciseSpan(const ExerciseSettings& settings, const CurrentQuestion& question);

// Next's root: LowestNote plus a draw modulo d = HighestNote - span - LowestNote when d >= 1,
// else LowestNote without a draw.
int drawRoot(const ExerciseSettings& settings, int span, RandomGenerator& random);

// Fills w[0..MaxInterval] (MaxInterval taken as at most 16) and gives the mean weight of the
// scale intervals: NaN when MaxInterval is below 0 and nothing is written.
float intervalWeights(const ExerciseSettings& settings, const ScoreTables& tables,
                      float w[intervalCount]);

// The success ratio of the current mode, 0 to 1 for counts the program made itself.
float successRatio(const ExerciseSettings& settings, const ScoreTables& tables);
// The same ratio before it is rounded to single precision: the score line after an answer
// shows 7 right of 10 as 70%, where the single-precision 0.699999988 would show 69%.
double unroundedSuccessRatio(const ExerciseSettings& settings, const ScoreTables& tables);

// Inverts the weights that intervalWeights just filled, in place, and draws one interval from
// them. Always gives 0 to 16.
int drawInterval(const ExerciseSettings& settings, float w[intervalCount], RandomGenerator& random);

// Microseconds per quarter note: the fixed Tempo, or when it is 0 the automatic tempo of the
// ratio. Never 0.
std::uint32_t tempoForRatio(const ExerciseSettings& settings, float ratio);

// Draws the next chord or scale category (0 Major to 4 Diminished) among those whose buttons the
// mode enables.
int nextCategory(const ExerciseSettings& settings, RandomGenerator& random);

// N of the score line "Averaging N% correct": 100 x ratio, truncated toward zero.
std::int32_t scorePercent(double ratio);
std::string scoreLine(double ratio);
