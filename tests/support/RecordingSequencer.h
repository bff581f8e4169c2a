#pragma once

#include "SequencerDevice.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A sequencer that makes no sound: it records each call, and on load it keeps the bytes of the
// file as they were at that moment, so tests see exactly what would have been played.
struct SequencerLog {
    std::vector<std::string> calls;       // "volume 100", "stop", "load default.mid", "play", ...
    std::vector<std::string> loadedFiles; // the bytes of every file loaded, in order
    std::string failOn;                   // a call name ("stop", "load", ...) that throws
    std::uint32_t failureId = 0;          // the error id it throws with
    // The listener the device was given for outputs found gone after a play.
    SequencerDevice::OutputGoneListener outputGone;
};

class RecordingSequencer : public SequencerDevice {
public:
    explicit RecordingSequencer(std::shared_ptr<SequencerLog> log) : log_(std::move(log)) {}

    void setVolume(int percent) override { record("volume " + std::to_string(percent)); }
    void stop() override { record("stop"); }
    void load(const std::string& fileName) override {
        record("load " + fileName);
        std::ifstream in(fileName, std::ios::binary);
        log_->loadedFiles.emplace_back(std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>());
    }
    void play() override { record("play"); }
    void setOutputGoneListener(OutputGoneListener listener) override {
        log_->outputGone = std::move(listener);
    }
    void prepareProgram(int program) override { record("program " + std::to_string(program)); }
    void disableAudio() override { record("audio off"); }
    void release() override { record("release"); }

private:
    void record(const std::string& call);
    std::shared_ptr<SequencerLog> log_;
};

#include "SonabrixException.h"

inline void RecordingSequencer::record(const std::string& call) {
    const std::string name = call.substr(0, call.find(' '));
    if (!log_->failOn.empty() && log_->failOn == name) {
        throw SonabrixException("sendCommand: the test device refuses " + name + ".",
                                log_->failureId);
    }
    log_->calls.push_back(call);
}
