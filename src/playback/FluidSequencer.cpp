/*
 * Builds the program's SequencerDevice on FluidSynth. It opens the first audio output of the
 * setup's list that works, a PulseSink for the sound server or a DriverSink otherwise, and hands
 * it to a SongRenderer, which makes its FluidEngine from the setup. load reads a song into memory
 * and play hands it to the renderer; stop, volume and program preparation go straight to the
 * renderer. release tears down in a fixed order: the sound server wait is given up, then the
 * renderer goes, then the sinks.
 */
#include "FluidSequencer.h"

#include "FluidDevice.h"
#include "SonabrixException.h"

#include <utility>

namespace {

// How long a connection to the sound server may take before the device gives up on it.
constexpr std::chrono::milliseconds connectTimeout{2000};
constexpr RenderPacing pacing{};
// The driver's ring holds what the renderer queues ahead, and a block more.
constexpr long driverRingFrames = pacing.writeAhead + 4 * pacing.block;

[[noreturn]] void fail(SequencerError error, const std::string& description) {
    throw SonabrixException("sendCommand: " + description, static_cast<std::uint32_t>(error));
}

} // namespace

FluidSequencer::FluidSequencer(const FluidSetup& setup) {
    // Checked here so that a missing soundfont fails the constructor at once; the result is unused
    // because the engine finds it again from the same setup.
    requireSoundFont(setup);
    openOutput(setup);
    // openOutput returns only after setting one of the two sinks, so the reference is never null.
    SoundSink& sink = pulse_ ? static_cast<SoundSink&>(*pulse_) : *driver_;
    // The setup is copied into the engine factory because the renderer may call it after this
    // constructor has returned; the report callback holds this, which is why release destroys the
    // renderer first.
    renderer_ = std::make_unique<SongRenderer>(
        [setup] { return std::make_unique<FluidEngine>(setup); }, sink, setup.sampleRate, pacing,
        [this](const std::string& why) { reportOutputGone(why); });
}

FluidSequencer::~FluidSequencer() {
    release();
}

void FluidSequencer::openOutput(const FluidSetup& setup) {
    std::vector<std::string> failures;
    // The first name that opens ends the search. Example: with pulseaudio refused and alsa
    // opening, the device uses ALSA and the pulseaudio reason is dropped.
    for (const std::string& name : setup.audioDrivers) {
        std::string why;
        if (name == "pulseaudio") {
            auto pulse = std::make_unique<PulseSink>(setup.sampleRate, pacing.firstBlock);
            why = pulse->connect(connectTimeout);
            if (why.empty()) {
                pulse_ = std::move(pulse);
            }
        } else {
            auto driver = std::make_unique<DriverSink>(driverRingFrames);
            why = driver->open(name, setup.sampleRate, setup.periodSize, setup.periodCount);
            if (why.empty()) {
                driver_ = std::move(driver);
            }
        }
        if (why.empty()) {
            driverName_ = name;
            return;
        }
        failures.push_back(name + ": " + why);
    }
    // Reached only when every name failed or the list was empty; the exception is marked not
    // recoverable and gives each failure as a line of its own.
    SonabrixException error(
        "sendCommand: No audio output could be opened. Start a sound server (PulseAudio or "
        "PipeWire) or check the sound card.",
        static_cast<std::uint32_t>(SequencerError::noAudioOutput), false);
    for (std::string& failure : failures) {
        error.addText(std::move(failure));
    }
    throw error;
}

void FluidSequencer::setVolume(int percent) {
    if (renderer_) {
        renderer_->setVolume(percent);
    }
}

void FluidSequencer::stop() {
    if (renderer_) {
        renderer_->stop();
    }
}

void FluidSequencer::load(const std::string& fileName) {
    // readSongFile throws before the assignment, so a failed load keeps the song loaded before it.
    song_ = readSongFile(fileName);
}

void FluidSequencer::play() {
    // Checks run in this order: released, nothing loaded, a renderer failure, then muted, where
    // play returns with neither sound nor error.
    if (released_) {
        fail(SequencerError::released, "The sequencer device has been released.");
    }
    if (song_.empty()) {
        fail(SequencerError::nothingLoaded, "No MIDI file is loaded.");
    }
    // A soundfont that is there but can't be loaded is found out on the renderer's thread.
    if (auto failure = renderer_->failure()) {
        throw *failure;
    }
    if (muted_) {
        return;
    }
    renderer_->play(song_);
}

void FluidSequencer::setOutputGoneListener(OutputGoneListener listener) {
    // The same lock is held while the listener runs in reportOutputGone, so a listener is never
    // replaced mid-call and must not call this setter from inside itself.
    const std::lock_guard guard(listenerLock_);
    listener_ = std::move(listener);
}

void FluidSequencer::reportOutputGone(const std::string& why) {
    SonabrixException error("sendCommand: The sound server can't be reached. Start PulseAudio or "
                            "PipeWire, then play again.",
                            static_cast<std::uint32_t>(SequencerError::outputUnavailable));
    error.addText("pulseaudio: " + why);
    const std::lock_guard guard(listenerLock_);
    // With no listener set, the report is dropped.
    if (listener_) {
        listener_(error);
    }
}

void FluidSequencer::prepareProgram(int program) {
    if (renderer_) {
        renderer_->prepareProgram(program);
    }
}

void FluidSequencer::disableAudio() {
    // Muting first keeps any later play silent; stop ends what is already sounding.
    muted_ = true;
    if (renderer_) {
        renderer_->stop();
    }
}

void FluidSequencer::release() {
    // A second call, such as the destructor's after an explicit release, does nothing.
    if (released_) {
        return;
    }
    released_ = true;
    if (pulse_) {
        pulse_->giveUp(); // the renderer may be waiting for a server that doesn't answer
    }
    // The renderer goes before both sinks, since its thread writes into whichever one is open.
    renderer_.reset();
    pulse_.reset();
    driver_.reset();
}

std::unique_ptr<SequencerDevice> openFluidSequencer() {
    return std::make_unique<FluidSequencer>();
}

std::future<std::unique_ptr<SequencerDevice>> openFluidSequencerInBackground() {
    // std::launch::async runs the opening on a new thread; an exception it throws is stored in the
    // future and rethrown by get().
    return std::async(std::launch::async, openFluidSequencer);
}
