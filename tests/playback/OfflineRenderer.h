#pragma once

#include "FluidEngine.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

// Renders what a FluidEngine plays into memory, block by block, the way "fluidsynth -F" does:
// the player follows the rendered samples, so a second of music takes milliseconds and the
// result is the same on every run.
class OfflineRenderer {
public:
    static constexpr int blockFrames = 64;

    explicit OfflineRenderer(FluidEngine& engine) : engine_(engine) {}

    // Appends the next stretch of output to the recording.
    void render(double seconds) {
        const auto blocks = static_cast<long>(seconds * engine_.sampleRate() / blockFrames);
        for (long block = 0; block < blocks; ++block) {
            renderBlock();
        }
    }

    // Renders until the engine's song is over and its sound has died away, for at most the
    // given time; gives the seconds rendered.
    double renderToEnd(double mostSeconds) {
        const double from = now();
        while (!engine_.finished() && now() - from < mostSeconds) {
            renderBlock();
        }
        return now() - from;
    }

    // The time of the next sample to be rendered.
    double now() const { return static_cast<double>(recording_.size()) / engine_.sampleRate(); }

    const std::vector<float>& left() const { return recording_; }
    const std::vector<float>& right() const { return rightRecording_; }

private:
    void renderBlock() {
        float frames[2 * blockFrames];
        engine_.render(blockFrames, frames);
        for (int frame = 0; frame < blockFrames; ++frame) {
            recording_.push_back(frames[2 * frame]);
            rightRecording_.push_back(frames[2 * frame + 1]);
        }
    }

    FluidEngine& engine_;
    std::vector<float> recording_;
    std::vector<float> rightRecording_;
};

// A Standard MIDI File of format 0 at 120 ticks per quarter note and the default tempo of 120
// beats per minute: one program change, then the keys struck together and released together.
inline std::string chordSong(int program, const std::vector<int>& keys, int velocity, int ticks) {
    std::string track = {0, '\xC0', static_cast<char>(program)};
    for (const int key : keys) {
        track += {0, '\x90', static_cast<char>(key), static_cast<char>(velocity)};
    }
    track += {static_cast<char>(0x80 | ((ticks >> 7) & 0x7F)), static_cast<char>(ticks & 0x7F)};
    for (std::size_t index = 0; index < keys.size(); ++index) {
        if (index > 0) {
            track += '\0';
        }
        track += {'\x80', static_cast<char>(keys[index]), 0};
    }
    track += {0, '\xFF', '\x2F', 0};
    std::string song = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 120, 'M', 'T', 'r', 'k'};
    const auto length = static_cast<std::uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
        song += static_cast<char>((length >> shift) & 0xFF);
    }
    return song + track;
}

// A file in a fresh temporary folder, removed with the object.
class TemporaryFile {
public:
    TemporaryFile(const std::string& name, const std::string& bytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "sonabrix-fluid-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder: " + pattern);
        }
        folder_ = pattern;
        filePath_ = (folder_ / name).string();
        std::ofstream(filePath_, std::ios::binary) << bytes;
    }
    ~TemporaryFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return filePath_; }

private:
    std::filesystem::path folder_;
    std::string filePath_;
};
