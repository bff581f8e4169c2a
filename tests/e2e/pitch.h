#pragma once

#include <string>
#include <vector>

// The sound server records at this rate.
constexpr double recordingRate = 44100.0;

struct PitchEstimate {
    int key = -1;         // MIDI key, -1 when nothing sounds
    double clarity = 0.0; // the key's harmonic score over the best neighbour's (1 to 2 keys away)
};

// The frequency of a MIDI key, A4 (69) at 440 Hz.
double keyFrequency(int key);

// The key whose harmonic series best explains the samples. Brass tones have a weak fundamental,
// which makes a harmonic sum favour the octave or the twelfth above; the lower key wins when its
// own harmonics, which the higher one cannot explain, carry real energy.
PitchEstimate findPitch(const std::vector<float>& samples, double rate);

// How loud a key sounds, in dBFS: the loudest of its first four harmonics, whichever of them
// its instrument favours.
double keyLevel(const std::vector<float>& samples, double rate, int key);

// The share of the samples that lie in gaps: runs of exact zeros, which the sound server puts
// where a stream ran dry.
double gapShare(const std::vector<float>& samples);

// The reasoning behind findPitch, for a failing journey's log: the best harmonic scores and the
// lower octaves' odd-to-even ratios.
std::vector<std::string> explainPitch(const std::vector<float>& samples, double rate);
