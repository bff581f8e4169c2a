#pragma once

#include <cstdint>
#include <functional>
#include <string>

class SonabrixException;

// The MIDI sequencer that plays the song file. MidiPlayer drives it in a fixed order for every
// playback: stop (waits), load the file just written (waits), play (returns at once). Every
// failing operation throws SonabrixException whose first text line starts "sendCommand:".
class SequencerDevice {
public:
    // The error id of a play that found the sound output gone for now (a sound server that
    // stopped, say). The exception is recoverable: a later play may sound again.
    static constexpr std::uint32_t outputUnavailableError = 10;

    // Told of a play whose output was gone and could not be had back: the outputUnavailable
    // error. A device that finds that out only after play has returned (it reconnects without
    // keeping the caller waiting) tells it here, on a thread of its own, instead of throwing it.
    using OutputGoneListener = std::function<void(const SonabrixException& gone)>;

    virtual ~SequencerDevice() = default;

    // Volume in percent (0 to 100) on all channels; waits.
    virtual void setVolume(int percent) = 0;
    // Ends a playback still running: nothing of it is heard once a later play has started.
    virtual void stop() = 0;
    // Loads a Standard MIDI File; returns when it is loaded.
    virtual void load(const std::string& fileName) = 0;
    // Plays the loaded file from its start to its end without waiting.
    virtual void play() = 0;
    // Who hears of plays that found the output gone; set before the first play.
    virtual void setOutputGoneListener(OutputGoneListener listener) { (void)listener; }
    // Lets the device prepare an instrument ahead of its first note (loading its samples, say).
    virtual void prepareProgram(int program) { (void)program; }
    // The end of the device's life: audio off, then release. The destructor closes it.
    virtual void disableAudio() = 0;
    virtual void release() = 0;
};
