/*
 * Finds a General MIDI soundfont among candidate paths and picks the synth gain for it.
 * findSoundFont returns the first candidate that is both a regular file and opens for reading, so
 * the order of defaultSoundFontPaths is the order of preference. fullVolumeGain then decides from
 * the chosen file's resolved name.
 */
#include "SoundFont.h"

#include <filesystem>
#include <fstream>
#include <system_error>

std::vector<std::string> defaultSoundFontPaths() {
    return {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf3/default-GM.sf3",
    };
}

std::string findSoundFont(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        std::error_code error;
        // The error_code overload keeps a missing or unreachable path from throwing: such a path,
        // like an empty one, is simply skipped.
        if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
            continue;
        }
        if (std::ifstream(path, std::ios::binary).good()) {
            return path;
        }
    }
    return {};
}

std::string findSoundFont() {
    return findSoundFont(defaultSoundFontPaths());
}

float fullVolumeGain(const std::string& soundFontPath) {
    std::error_code error;
    // Resolving links lets a name such as default-GM take the gain of the file it points to. When
    // resolving fails, the path is taken as given.
    std::filesystem::path resolved = std::filesystem::canonical(soundFontPath, error);
    if (error) {
        resolved = soundFontPath;
    }
    const std::string name = resolved.filename().string();
    // TimGM6mb's instruments sound about 7 dB below FluidR3_GM's at the same gain.
    if (name.find("TimGM6mb") != std::string::npos) {
        return 0.65F;
    }
    // FluidSynth's default of 0.2 leaves a single trombone note near -20 dBFS.
    return 0.3F;
}
