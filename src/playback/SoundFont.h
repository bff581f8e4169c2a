#pragma once

#include <string>
#include <vector>

// Where the General MIDI soundfont comes from. Debian installs them under /usr/share/sounds; the
// package fluid-soundfont-gm gives FluidR3_GM, which is also what "default-GM" points to unless
// the system was set up otherwise.

// The Debian package that provides the soundfont the program is made for.
inline constexpr const char* soundFontPackage = "fluid-soundfont-gm";

// Candidate soundfonts, best first: the system's default-GM choice, FluidR3_GM, the small
// TimGM6mb, and the sf3 default last since it may be slow to decompress.
std::vector<std::string> defaultSoundFontPaths();

// The first candidate that is a readable regular file (symbolic links followed); "" when none.
std::string findSoundFont(const std::vector<std::string>& candidates);
std::string findSoundFont();

// The synth gain that makes volume 100 sound right for this soundfont: the soundfonts differ in
// loudness (TimGM6mb is far quieter than FluidR3_GM), and the gain must leave headroom for a
// five-note chord at the loudest velocity.
float fullVolumeGain(const std::string& soundFontPath);
