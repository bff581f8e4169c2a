// What the end-to-end tests hear: reads a raw recording of the sound server's monitor
// (signed 16-bit little-endian, mono, 44100 Hz, as parec writes it) and answers
//   onset FILE FROM [DBFS]   the first sample at or after FROM that is audible (default -45 dBFS)
//   peak FILE FROM TO        the loudest sample between FROM and TO, in dBFS
//   pitch FILE FROM TO       the MIDI key sounding between FROM and TO, and how clearly
//   explain FILE FROM TO     the best candidate keys, to see why a pitch was heard
//   gaps FILE FROM TO        the share of samples lost to the stream's underruns
//   level FILE FROM TO KEY   how loud the key sounds between FROM and TO, in dBFS
//   losses FILE FROM TO [DBFS]  the sound between FROM and TO, from its first to its last sample
//                            at least this loud (default -60 dBFS), and what underruns took of
//                            it: first last share gaps longest, where a gap is a run of 16 or
//                            more exact zeros
//   selftest                 checks the pitch finder on synthetic brass-like tones
// Sample positions count from the start of the file.
#include "pitch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int bytesPerSample = 2;

std::vector<float> readSamples(const char* fileName, long from, long to) {
    std::vector<float> samples;
    std::ifstream file(fileName, std::ios::binary);
    if (!file || from < 0 || (to >= 0 && to <= from)) {
        return samples;
    }
    file.seekg(from * bytesPerSample);
    std::vector<char> bytes;
    if (to >= 0) {
        bytes.resize(static_cast<std::size_t>(to - from) * bytesPerSample);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(file.gcount()));
    } else {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    samples.reserve(bytes.size() / bytesPerSample);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += bytesPerSample) {
        const auto low = static_cast<std::uint8_t>(bytes[i]);
        const auto high = static_cast<std::uint8_t>(bytes[i + 1]);
        const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
        samples.push_back(static_cast<float>(value) / 32768.0F);
    }
    return samples;
}

double toDbfs(float amplitude) {
    return amplitude > 0.0F ? 20.0 * std::log10(amplitude) : -200.0;
}

int onset(const char* fileName, long from, double thresholdDbfs) {
    const auto samples = readSamples(fileName, from, -1);
    const auto threshold = static_cast<float>(std::pow(10.0, thresholdDbfs / 20.0));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) >= threshold) {
            std::printf("%ld\n", from + static_cast<long>(i));
            return 0;
        }
    }
    std::printf("none\n");
    return 1;
}

int peak(const char* fileName, long from, long to) {
    float loudest = 0.0F;
    for (float sample : readSamples(fileName, from, to)) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    std::printf("%.1f\n", toDbfs(loudest));
    return 0;
}

int gaps(const char* fileName, long from, long to) {
    std::printf("%.4f\n", gapShare(readSamples(fileName, from, to)));
    return 0;
}

int level(const char* fileName, long from, long to, int key) {
    std::printf("%.1f\n", keyLevel(readSamples(fileName, from, to), recordingRate, key));
    return 0;
}

// Shorter runs of zeros can be a quiet wave crossing zero; an underrun leaves a whole period of
// the sound server's mixing out.
constexpr std::size_t shortestLoss = 16;

int losses(const char* fileName, long from, long to, double thresholdDbfs) {
    const auto samples = readSamples(fileName, from, to);
    const auto threshold = static_cast<float>(std::pow(10.0, thresholdDbfs / 20.0));
    std::size_t first = samples.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) >= threshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first == samples.size()) {
        std::printf("none\n");
        return 1;
    }
    std::size_t lost = 0;
    std::size_t longest = 0;
    int gaps = 0;
    std::size_t i = first;
    while (i <= last) {
        std::size_t end = i;
        while (end <= last && samples[end] == 0.0F) {
            ++end;
        }
        if (end - i >= shortestLoss) {
            lost += end - i;
            longest = std::max(longest, end - i);
            ++gaps;
        }
        i = std::max(end, i + 1);
    }
    std::printf("%ld %ld %.6f %d %zu\n", from + static_cast<long>(first),
                from + static_cast<long>(last),
                static_cast<double>(lost) / static_cast<double>(last - first + 1), gaps, longest);
    return 0;
}

int explain(const char* fileName, long from, long to) {
    for (const std::string& line : explainPitch(readSamples(fileName, from, to), recordingRate)) {
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

int pitch(const char* fileName, long from, long to) {
    const auto samples = readSamples(fileName, from, to);
    const PitchEstimate estimate = findPitch(samples, recordingRate);
    if (estimate.key < 0) {
        std::printf("none\n");
        return 1;
    }
    std::printf("%d %.3f\n", estimate.key, estimate.clarity);
    return 0;
}

// Harmonic weights of tones that trap a plain harmonic sum, as FluidR3's trombone does: a weak
// fundamental under strong even harmonics (the octave above wins), and a third harmonic far above
// the rest with a long train of upper ones (the twelfth above wins).
const std::vector<double> weakFundamental = {0.05, 1.0, 0.45, 0.9, 0.35, 0.7, 0.25, 0.5};
const std::vector<double> strongThird = {0.1, 0.08, 1.0, 0.4, 0.35, 0.4, 0.5, 0.25, 0.3, 0.3,
                                         0.3, 0.3,  0.3, 0.3, 0.3,  0.3, 0.3, 0.3,  0.3, 0.3};

std::vector<float> tone(int key, double seconds, const std::vector<double>& weights, double noise) {
    const double frequency = keyFrequency(key);
    std::vector<float> samples(static_cast<std::size_t>(seconds * recordingRate));
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / recordingRate;
        double value = 0.0;
        for (std::size_t h = 1; h <= weights.size(); ++h) {
            const double partial = static_cast<double>(h) * frequency;
            if (partial < recordingRate / 2) {
                value +=
                    weights[h - 1] * std::sin(2.0 * M_PI * partial * t + static_cast<double>(h));
            }
        }
        state = state * 1103515245U + 12345U;
        value += noise * (static_cast<double>(state >> 8) / 8388608.0 - 1.0);
        samples[i] = static_cast<float>(0.05 * value);
    }
    return samples;
}

// Cuts gaps of zeros into a tone as the sound server does when a stream runs dry: the tone goes
// on after each gap, nothing of it is lost.
std::vector<float> withGaps(const std::vector<float>& samples) {
    std::vector<float> gapped;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i % 1500 == 700) {
            gapped.insert(gapped.end(), 126, 0.0F);
        }
        gapped.push_back(samples[i]);
    }
    return gapped;
}

int selftest() {
    int passed = 0;
    int failed = 0;
    auto check = [&](const std::vector<float>& samples, int expected, const char* what) {
        const int heard = findPitch(samples, recordingRate).key;
        if (heard == expected) {
            ++passed;
        } else {
            ++failed;
            std::printf("%s: key %d heard as %d\n", what, expected, heard);
        }
    };
    for (int key = 36; key <= 84; key += 2) {
        for (double seconds : {0.3, 0.6}) {
            check(tone(key, seconds, weakFundamental, 0.0), key, "weak fundamental");
            check(tone(key, seconds, strongThird, 0.0), key, "strong third harmonic");
            check(tone(key, seconds, weakFundamental, 0.1), key, "weak fundamental in noise");
        }
        check(withGaps(tone(key, 0.3, weakFundamental, 0.0)), key, "weak fundamental with gaps");
        check(withGaps(tone(key, 0.3, strongThird, 0.0)), key, "strong third with gaps");
    }
    check(std::vector<float>(20000, 0.0F), -1, "silence");
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

int usage() {
    std::fprintf(stderr, "usage: sonabrix_e2e_audio onset FILE FROM [DBFS] | peak FILE FROM TO | "
                         "pitch|explain|gaps FILE FROM TO | level FILE FROM TO KEY | "
                         "losses FILE FROM TO [DBFS] | selftest\n");
    return 64;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        return usage();
    }
    const std::string verb = argv[1];
    if (verb == "selftest") {
        return selftest();
    }
    if (verb == "onset" && (argc == 4 || argc == 5)) {
        return onset(argv[2], std::atol(argv[3]), argc == 5 ? std::atof(argv[4]) : -45.0);
    }
    if (verb == "peak" && argc == 5) {
        return peak(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    }
    if (verb == "gaps" && argc == 5) {
        return gaps(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    }
    if (verb == "level" && argc == 6) {
        return level(argv[2], std::atol(argv[3]), std::atol(argv[4]), std::atoi(argv[5]));
    }
    if (verb == "losses" && (argc == 5 || argc == 6)) {
        return losses(argv[2], std::atol(argv[3]), std::atol(argv[4]),
                      argc == 6 ? std::atof(argv[5]) : -60.0);
    }
    if (verb == "explain" && argc == 5) {
        return explain(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    }
    if (verb == "pitch" && argc == 5) {
        return pitch(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    }
    return usage();
}
