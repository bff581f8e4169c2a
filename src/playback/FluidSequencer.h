#pragma once

#include "DriverSink.h"
#include "FluidEngine.h"
#include "PulseSink.h"
#include "SequencerDevice.h"
#include "SongRenderer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The sequencer device of the program: FluidSynth renders each song on a thread of its own,
// ahead of time, into our stream to the sound server, or, on a machine without one, into
// FluidSynth's own ALSA, JACK or OSS driver. The constructor finds the soundfont and opens the
// output, and throws SonabrixException when either fails; the soundfont then loads on the
// renderer's thread, and a song played before it is ready sounds once it is.
class FluidSequencer : public SequencerDevice {
public:
    explicit FluidSequencer(const FluidSetup& setup = {});
    ~FluidSequencer() override;
    FluidSequencer(const FluidSequencer&) = delete;
    FluidSequencer& operator=(const FluidSequencer&) = delete;

    void setVolume(int percent) override;
    void stop() override;
    void load(const std::string& fileName) override;
    // When the sound server has gone away, connects to it again first; while it can't be
    // reached, throws the recoverable outputUnavailable error and plays nothing.
    void play() override;
    void prepareProgram(int program) override;
    void disableAudio() override;
    void release() override;

    // The output in use: "pulseaudio", "alsa", "jack" or "oss".
    const std::string& audioDriverName() const { return driverName_; }
    // False once the sound server has gone away, until a play finds it again.
    bool outputConnected() const { return !pulse_ || pulse_->connected(); }
    // Blocks until the soundfont has loaded, or failed to.
    void waitUntilReady() { renderer_->waitUntilReady(); }

private:
    void openOutput(const FluidSetup& setup);

    std::unique_ptr<PulseSink> pulse_;
    std::unique_ptr<DriverSink> driver_;
    std::string driverName_;
    std::unique_ptr<SongRenderer> renderer_; // after the sinks: it stops before they close
    std::vector<std::uint8_t> song_;
    bool muted_ = false;
    bool released_ = false;
};
