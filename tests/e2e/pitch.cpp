#include "pitch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace {

constexpr int lowestKey = 24;
constexpr int highestKey = 108;
constexpr int harmonicCount = 10;
constexpr double highestHarmonic = 5000.0; // Hz; above it the trombone has little to say
constexpr double harmonicFalloff = 0.85;   // later harmonics count less, so subharmonics lose

constexpr double silentRms = 1e-4;
constexpr std::size_t shortestGap = 8; // zero samples in a row that no sounding note has

class Spectrum {
public:
    Spectrum(const std::vector<float>& samples, double rate) : rate_(rate) {
        windowed_.resize(samples.size());
        const double n = static_cast<double>(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / n);
            windowed_[i] = hann * samples[i];
        }
    }

    // Magnitude at one frequency (Goertzel), remembered per frequency.
    double amplitude(double frequency) {
        if (frequency >= rate_ / 2) {
            return 0.0;
        }
        const auto found = cache_.find(frequency);
        if (found != cache_.end()) {
            return found->second;
        }
        const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate_);
        double previous = 0.0;
        double beforePrevious = 0.0;
        for (double sample : windowed_) {
            const double current = sample + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        const double power = previous * previous + beforePrevious * beforePrevious -
                             coefficient * previous * beforePrevious;
        const double value = std::sqrt(std::max(power, 0.0));
        cache_.emplace(frequency, value);
        return value;
    }

private:
    double rate_;
    std::vector<double> windowed_;
    std::map<double, double> cache_;
};

double harmonicScore(Spectrum& spectrum, int key) {
    const double f0 = keyFrequency(key);
    double score = 0.0;
    double weight = 1.0;
    for (int h = 1; h <= harmonicCount && h * f0 <= highestHarmonic; ++h) {
        score += weight * spectrum.amplitude(h * f0);
        weight *= harmonicFalloff;
    }
    return score;
}

// For a key whose fundamental is the higher key's divided by the divisor: the energy at its
// harmonics that the higher key cannot explain (those not a multiple of the divisor) against the
// energy at those it shares with it.
double extraToShared(Spectrum& spectrum, int lowKey, int divisor) {
    const double f0 = keyFrequency(lowKey);
    double extra = 0.0;
    double shared = 0.0;
    for (int h = 1; h <= 4 * divisor && h * f0 <= highestHarmonic; ++h) {
        (h % divisor == 0 ? shared : extra) += spectrum.amplitude(h * f0);
    }
    return shared > 0.0 ? extra / shared : 0.0;
}

// A harmonic sum can land on the second or third harmonic of a brass tone, whose fundamental is
// weak: the octave or the twelfth below wins when its own harmonics carry real energy.
// A real lower note puts at least 0.4 (octave) or about 1 (twelfth) as much energy at its own
// harmonics as at the shared ones; a trombone with gaps in its recording shows up to 0.25 and
// 0.32 between its harmonics.
struct Subharmonic {
    int semitonesBelow;
    int divisor;
    double extraToSharedForLower;
};
constexpr Subharmonic subharmonics[] = {{12, 2, 0.3}, {19, 3, 0.6}};

int lowestExplainingKey(Spectrum& spectrum, int key) {
    bool moved = true;
    while (moved) {
        moved = false;
        for (const Subharmonic& below : subharmonics) {
            const int lower = key - below.semitonesBelow;
            if (lower >= lowestKey &&
                extraToShared(spectrum, lower, below.divisor) >= below.extraToSharedForLower) {
                key = lower;
                moved = true;
                break;
            }
        }
    }
    return key;
}

// The sound server fills a stream's underruns with exact zeros. Those gaps would smear every
// harmonic across the spectrum; the note goes on after them, so leave them out.
std::vector<float> withoutGaps(const std::vector<float>& samples) {
    std::vector<float> kept;
    kept.reserve(samples.size());
    std::size_t i = 0;
    while (i < samples.size()) {
        std::size_t end = i;
        while (end < samples.size() && samples[end] == 0.0F) {
            ++end;
        }
        if (end - i >= shortestGap) {
            i = end;
            continue;
        }
        kept.insert(kept.end(), samples.begin() + static_cast<std::ptrdiff_t>(i),
                    samples.begin() + static_cast<std::ptrdiff_t>(std::max(end, i + 1)));
        i = std::max(end, i + 1);
    }
    return kept;
}

} // namespace

double gapShare(const std::vector<float>& samples) {
    if (samples.empty()) {
        return 0.0;
    }
    return 1.0 -
           static_cast<double>(withoutGaps(samples).size()) / static_cast<double>(samples.size());
}

double keyLevel(const std::vector<float>& recorded, double rate, int key) {
    const std::vector<float> samples = withoutGaps(recorded);
    if (samples.size() < 1024) {
        return -200.0;
    }
    Spectrum spectrum(samples, rate);
    double loudest = 0.0;
    for (int h = 1; h <= 4; ++h) {
        loudest = std::max(loudest, spectrum.amplitude(h * keyFrequency(key)));
    }
    // A Hann-windowed sine of amplitude A sums to A * n / 4 at its own frequency.
    const double amplitude = 4.0 * loudest / static_cast<double>(samples.size());
    return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -200.0;
}

double keyFrequency(int key) {
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

std::vector<std::string> explainPitch(const std::vector<float>& recorded, double rate) {
    const std::vector<float> samples = withoutGaps(recorded);
    std::vector<std::string> lines;
    if (samples.size() < 1024) {
        return lines;
    }
    Spectrum spectrum(samples, rate);
    std::vector<std::pair<double, int>> ranked;
    for (int key = lowestKey; key <= highestKey; ++key) {
        ranked.emplace_back(harmonicScore(spectrum, key), key);
    }
    std::sort(ranked.rbegin(), ranked.rend());
    for (std::size_t i = 0; i < 6 && i < ranked.size(); ++i) {
        const int key = ranked[i].second;
        char line[160];
        std::snprintf(line, sizeof line,
                      "key %d score %.4f fundamental %.4f octave below %.3f twelfth below %.3f",
                      key, ranked[i].first, spectrum.amplitude(keyFrequency(key)),
                      extraToShared(spectrum, key - 12, 2), extraToShared(spectrum, key - 19, 3));
        lines.emplace_back(line);
    }
    return lines;
}

PitchEstimate findPitch(const std::vector<float>& recorded, double rate) {
    const std::vector<float> samples = withoutGaps(recorded);
    double energy = 0.0;
    for (float sample : samples) {
        energy += static_cast<double>(sample) * sample;
    }
    if (samples.size() < 1024 ||
        std::sqrt(energy / static_cast<double>(samples.size())) < silentRms) {
        return {};
    }
    Spectrum spectrum(samples, rate);
    std::map<int, double> scores;
    int best = lowestKey;
    for (int key = lowestKey; key <= highestKey; ++key) {
        scores[key] = harmonicScore(spectrum, key);
        if (scores[key] > scores[best]) {
            best = key;
        }
    }
    best = lowestExplainingKey(spectrum, best);
    double neighbour = 0.0;
    for (int distance : {-2, -1, 1, 2}) {
        const auto found = scores.find(best + distance);
        if (found != scores.end()) {
            neighbour = std::max(neighbour, found->second);
        }
    }
    PitchEstimate estimate;
    estimate.key = best;
    estimate.clarity = neighbour > 0.0 ? scores[best] / neighbour : 100.0;
    return estimate;
}
