#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// What sounds in a stretch of recorded audio, measured with the Goertzel filter (one bin of a
// discrete Fourier transform at any frequency) over a Hann window.

inline double keyFrequency(int key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// The amplitude of one frequency between two times, in the signal's own units.
inline double toneLevel(const std::vector<float>& samples, double sampleRate, double from,
                        double to, double frequency) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * sampleRate);
    const auto last = std::min(samples.size(), static_cast<std::size_t>(to * sampleRate));
    if (last <= first + 1) {
        return 0.0;
    }
    const std::size_t count = last - first;
    const double pi = std::acos(-1.0);
    const double coefficient = 2.0 * std::cos(2.0 * pi * frequency / sampleRate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (std::size_t index = 0; index < count; ++index) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * pi * static_cast<double>(index) /
                                                   static_cast<double>(count - 1));
        const double current =
            samples[first + index] * window + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power = previous * previous + beforePrevious * beforePrevious -
                         coefficient * previous * beforePrevious;
    // The Hann window halves the amplitude of a steady tone.
    return 4.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(count);
}

// The key whose tone sounds loudest between two times, or -1 when nothing does. Brass has
// stronger overtones than fundamentals, so a key scores the sum of its first four harmonics,
// and only keys whose fundamental is itself clearly present take part: otherwise the octave
// below the played key, whose even harmonics are the played key's, could win.
inline int soundingKey(const std::vector<float>& samples, double sampleRate, double from, double to,
                       int lowestKey = 36, int highestKey = 96) {
    constexpr int harmonics = 4;
    constexpr double fundamentalShare = 0.1;
    constexpr double audible = 1e-4;
    int best = -1;
    double bestScore = 0.0;
    for (int key = lowestKey; key <= highestKey; ++key) {
        double score = 0.0;
        double strongest = 0.0;
        const double fundamental = toneLevel(samples, sampleRate, from, to, keyFrequency(key));
        for (int harmonic = 1; harmonic <= harmonics; ++harmonic) {
            const double frequency = harmonic * keyFrequency(key);
            if (frequency >= sampleRate / 2) {
                break;
            }
            const double level = toneLevel(samples, sampleRate, from, to, frequency);
            score += level;
            strongest = std::max(strongest, level);
        }
        if (fundamental >= audible && fundamental >= fundamentalShare * strongest &&
            score > bestScore) {
            best = key;
            bestScore = score;
        }
    }
    return best;
}

// When a tone of one frequency sounds: the first and the last time at which its level, taken
// in short overlapping windows, is at least half its loudest.
struct ToneSpan {
    double start = -1.0;
    double end = -1.0;
    double duration() const { return end - start; }
};

inline ToneSpan toneSpan(const std::vector<float>& samples, double sampleRate, double frequency) {
    constexpr double window = 0.04;
    constexpr double hop = 0.005;
    const double length = static_cast<double>(samples.size()) / sampleRate;
    std::vector<double> levels;
    for (double time = 0.0; time + window <= length; time += hop) {
        levels.push_back(toneLevel(samples, sampleRate, time, time + window, frequency));
    }
    double loudest = 0.0;
    for (const double level : levels) {
        loudest = std::max(loudest, level);
    }
    ToneSpan span;
    for (std::size_t index = 0; index < levels.size(); ++index) {
        if (loudest > 0.0 && levels[index] >= loudest / 2) {
            // A window stands for the time at its middle.
            const double middle = static_cast<double>(index) * hop + window / 2;
            if (span.start < 0) {
                span.start = middle;
            }
            span.end = middle;
        }
    }
    return span;
}
