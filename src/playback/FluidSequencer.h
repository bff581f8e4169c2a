#pragma once

#include "DriverSink.h"
#include "FluidEngine.h"
#include "PulseSink.h"
#include "SequencerDevice.h"
#include "SongRenderer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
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
    // Returns at once. When the sound server has gone away, the renderer's thread connects to it
    // again before the song; while it can't be reached, the song is dropped and the listener
    // hears the recoverable outputUnavailable error.
    void play() override;
    void setOutputGoneListener(OutputGoneListener listener) override;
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
    void reportOutputGone(const std::string& why);

    std::unique_ptr<PulseSink> pulse_;
    std::unique_ptr<DriverSink> driver_;
    std::string driverName_;
    std::mutex listenerLock_; // guards listener_
    OutputGoneListener listener_;
    std::unique_ptr<SongRenderer> renderer_; // after the sinks: it stops before they close
    std::vector<std::uint8_t> song_;
    bool muted_ = false;
    bool released_ = false;
};
