#include "Statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "MusicTables.h"

namespace {

constexpr int largestInterval = intervalCount - 1;
constexpr int spanOfOtherModes = 13;
constexpr float drawScale = 32767.0f;
constexpr std::uint32_t microsecondsPerSecond = 1'000'000;
constexpr std::uint32_t secondsPerMinute = 60;
// Above this rate a quarter note would last less than a microsecond and the division give 0.
constexpr std::int64_t fastestRate = microsecondsPerSecond;

constexpr std::int32_t majorCategory = 0;
constexpr std::int32_t minorCategory = 2;
constexpr std::int32_t diminishedCategory = 4;

std::int32_t saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The IEEE quotient, with division by zero spelled out rather than left to the hardware: 0/0 is
// NaN (which compares false), x/0 an infinity of x's sign. Only hand-edited counts get here.
float quotient(float dividend, float divisor) {
    if (divisor != 0.0f) {
        return dividend / divisor;
    }
    if (dividend == 0.0f || std::isnan(dividend)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const float infinity = std::numeric_limits<float>::infinity();
    return std::signbit(dividend) != std::signbit(divisor) ? -infinity : infinity;
}

// A ScaleMode from a hand-edited profile that names no row falls back to the first scale.
const std::int32_t* scaleRow(std::int32_t scaleMode) {
    return scaleSteps[scaleMode >= 0 && scaleMode < scaleCount ? scaleMode : 0];
}

// MaxInterval as far as the 17 weights and scores reach.
int weightedMaximum(const ExerciseSettings& settings) {
    return std::min(settings.maxInterval, largestInterval);
}

} // namespace

int exerciseSpan(const ExerciseSettings& settings, const CurrentQuestion& question) {
    switch (settings.learningMode) {
    case scalesMode:
        return settings.scaleNotes;
    case chordsMode:
        return saturate(static_cast<std::int64_t>(settings.tones) * 4);
    case intervalsMode:
        return question.currentInterval;
    default:
        return spanOfOtherModes;
    }
}

int drawRoot(const ExerciseSettings& settings, int span, RandomGenerator& random) {
    const std::int64_t room = static_cast<std::int64_t>(settings.highestNote) - span -
                              static_cast<std::int64_t>(settings.lowestNote);
    if (room < 1) {
        return settings.lowestNote;
    }
    return saturate(settings.lowestNote + random.next() % room);
}

namespace {

// The scale intervals' weights: their sum, rounded to single precision after each addition,
// and how many there are.
struct WeightSum {
    float sum = 0.0f;
    int count = 0;
};

WeightSum fillIntervalWeights(const ExerciseSettings& settings, const ScoreTables& tables,
                              float w[intervalCount]) {
    const int m = weightedMaximum(settings);
    WeightSum result;
    if (m < 0) {
        return result; // no weights: the mean of nothing
    }
    const std::int32_t* steps = scaleRow(settings.scaleMode);
    const float lowestWeight = 1.0f / static_cast<float>(m + 1);
    int nextOffset = 0;
    int stepsUsed = 0;
    for (int k = 0; k <= m; ++k) {
        if (k != nextOffset) {
            w[k] = 1.0f;
            continue;
        }
        const ScorePair& score = tables.scores[static_cast<std::size_t>(k)];
        // tries + 1 in 64 bits: a hand-edited maximum must not overflow.
        const float q = quotient(static_cast<float>(score.correct),
                                 static_cast<float>(static_cast<std::int64_t>(score.tries) + 1));
        w[k] = lowestWeight < q ? q : lowestWeight; // also when q is NaN
        result.sum += w[k];
        ++result.count;
        // The 17th scale interval (Chromatic up to 16) is the last one: no step follows it.
        if (++stepsUsed < scaleStepCount) {
            nextOffset += steps[stepsUsed];
        }
    }
    return result;
}

double categoryRatio(const ExerciseSettings& settings, const ScoreTables& tables) {
    const auto& counts =
        settings.learningMode == chordsMode ? tables.chordConfusion : tables.scaleConfusion;
    std::int64_t diagonal = 0;
    std::int64_t total = 0;
    for (int asked = 0; asked < categoryCount; ++asked) {
        diagonal += counts[asked][asked];
        for (int answered = 0; answered < categoryCount; ++answered) {
            total += counts[asked][answered];
        }
    }
    return static_cast<double>(diagonal) / static_cast<double>(std::max<std::int64_t>(total, 1));
}

} // namespace

float intervalWeights(const ExerciseSettings& settings, const ScoreTables& tables,
                      float w[intervalCount]) {
    const WeightSum weights = fillIntervalWeights(settings, tables, w);
    if (weights.count == 0) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return weights.sum / static_cast<float>(weights.count);
}

double unroundedSuccessRatio(const ExerciseSettings& settings, const ScoreTables& tables) {
    if (settings.learningMode == intervalsMode) {
        float ownWeights[intervalCount];
        const WeightSum weights = fillIntervalWeights(settings, tables, ownWeights);
        if (weights.count == 0) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        return static_cast<double>(weights.sum) / weights.count;
    }
    return categoryRatio(settings, tables);
}

float successRatio(const ExerciseSettings& settings, const ScoreTables& tables) {
    if (settings.learningMode == intervalsMode) {
        float ownWeights[intervalCount];
        return intervalWeights(settings, tables, ownWeights);
    }
    return static_cast<float>(categoryRatio(settings, tables));
}

int drawInterval(const ExerciseSettings& settings, float w[intervalCount],
                 RandomGenerator& random) {
    const int m = weightedMaximum(settings);
    double total = 0.0;
    for (int k = 0; k <= m; ++k) {
        const double inverted = 1.0 - static_cast<double>(w[k]);
        w[k] = static_cast<float>(inverted);
        total += inverted;
    }
    const float roundedTotal = static_cast<float>(total);
    const float r = static_cast<float>(random.next()) / drawScale;
    double cumulative = 0.0;
    for (int k = 0; k <= m; ++k) {
        const float share = quotient(w[k], roundedTotal); // NaN when all are 0: never qualifies
        cumulative += share;
        if (cumulative >= r) {
            return k;
        }
    }
    // Nothing qualified. Past the largest interval there is no score and no button, so the draw
    // then gives MaxInterval itself; below it the next interval up. Never a redraw: with every
    // inverted weight 0 no draw could ever qualify.
    if (m < 0) {
        return 0;
    }
    return std::min(m + 1, largestInterval);
}

std::uint32_t tempoForRatio(const ExerciseSettings& settings, float ratio) {
    std::int64_t rate = settings.tempo;
    if (settings.tempo == 0) {
        const float product =
            static_cast<float>(fastestAutomaticTempo - slowestAutomaticTempo) * ratio;
        const float automatic = product + static_cast<float>(slowestAutomaticTempo);
        if (automatic >= 1.0f) { // false for NaN too
            rate = automatic < static_cast<float>(fastestRate)
                       ? static_cast<std::int64_t>(automatic)
                       : fastestRate;
        } else {
            rate = 0;
        }
    }
    // No rate (0, negative, or a NaN ratio) plays at the slowest automatic tempo rather than
    // dividing by zero or wrapping into a huge divisor.
    if (rate < 1) {
        rate = slowestAutomaticTempo;
    }
    rate = std::min(rate, fastestRate);
    return (microsecondsPerSecond / static_cast<std::uint32_t>(rate)) * secondsPerMinute;
}

int nextCategory(const ExerciseSettings& settings, RandomGenerator& random) {
    const std::int32_t mode = settings.learningMode;
    if ((mode == chordsMode && settings.tones <= 3) ||
        (mode == scalesMode && settings.scaleNotes == 5)) {
        constexpr std::int32_t triads[] = {majorCategory, diminishedCategory, minorCategory};
        return triads[random.next() % 3];
    }
    if (mode == scalesMode && settings.scaleNotes <= 3) {
        return random.next() % 2 == 1 ? minorCategory : majorCategory;
    }
    return random.next() % categoryCount;
}

std::int32_t scorePercent(double ratio) {
    const double percent = 100.0 * ratio;
    if (std::isnan(percent)) {
        return 0; // no ratio yet
    }
    return saturate(static_cast<std::int64_t>(std::clamp(percent, -1e12, 1e12)));
}

std::string scoreLine(double ratio) {
    return "Averaging " + std::to_string(scorePercent(ratio)) + "% correct";
}
