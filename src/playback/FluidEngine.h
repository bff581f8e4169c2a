#pragma once

#include "FluidHandles.h"
#include "SequencerDevice.h"
#include "SoundFont.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fluidsynth/types.h>

// Error ids of the sequencer device's exceptions.
enum class SequencerError : std::uint32_t {
    noSoundFont = 1,
    badSoundFont = 2,
    noSynth = 3,
    noAudioOutput = 4,
    unreadableFile = 5,
    notMidiFile = 6,
    nothingLoaded = 7,
    noPlayer = 8,
    released = 9,
    outputUnavailable = SequencerDevice::outputUnavailableError,
};

// How the synthesizer and its output are set up. The defaults are the program's; tests narrow
// the lists.
struct FluidSetup {
    std::vector<std::string> soundFonts = defaultSoundFontPaths(); // the first readable one wins
    // Tried in this order: "pulseaudio" is our own stream to the sound server (PulseAudio or
    // PipeWire), the others are FluidSynth's own drivers.
    std::vector<std::string> audioDrivers = {"pulseaudio", "alsa", "jack", "oss"};
    // Frames per callback of FluidSynth's own drivers, and periods in their buffer (ALSA, OSS).
    int periodSize = 256;
    int periodCount = 4;
    double sampleRate = 44100.0;
};

// The first soundfont of the setup's list that can be read. Throws SonabrixException
// (noSoundFont) naming the package to install when there is none.
std::string requireSoundFont(const FluidSetup& setup);

// Reads a Standard MIDI File whole, so that a missing or broken file fails here and not later
// while it plays. Throws SonabrixException (unreadableFile, notMidiFile).
std::vector<std::uint8_t> readSongFile(const std::string& fileName);

// FluidSynth's synthesizer with a General MIDI soundfont, and a song player on it. Whoever owns
// the output renders it block by block: the program on a thread of its own, the tests in a
// loop, the way "fluidsynth -F" renders a file. start, end, render and finished belong to one
// thread at a time; setVolume and prepareProgram may be called from any thread.
class FluidEngine {
public:
    // Throws SonabrixException when no soundfont loads or FluidSynth fails.
    explicit FluidEngine(const FluidSetup& setup = {});
    ~FluidEngine();
    FluidEngine(const FluidEngine&) = delete;
    FluidEngine& operator=(const FluidEngine&) = delete;

    // Volume in percent, clamped to 0..100.
    void setVolume(int percent);
    // Loads an instrument's samples on the calling thread ahead of its first note.
    void prepareProgram(int program);

    // Starts a song from its beginning. Whatever still sounds is cut off, the reverb and chorus
    // of earlier notes included, so nothing of an earlier song is heard in this one. Throws
    // SonabrixException (noPlayer) when FluidSynth can't make a player.
    void start(const std::vector<std::uint8_t>& song);
    // Ends the song and cuts off every sound, reverb and chorus included.
    void end();
    // Renders the next frames of two interleaved channels (left, right, left...); the song
    // goes on by as many frames.
    void render(int frames, float* interleaved) noexcept;
    // True once the song is over and its last sound, release and reverb included, has died
    // away; also true when nothing was started.
    bool finished() const;

    int activeVoices() const;
    const std::string& soundFontPath() const { return soundFont_; }
    double sampleRate() const { return rate_; }

private:
    void clearEffects();
    bool songPlaying() const;

    FluidSettingsHandle settings_;
    FluidSynthHandle synth_;
    FluidPlayerHandle player_;
    std::string soundFont_;
    double rate_ = 44100.0;
    float gainAtFullVolume_ = 0.2F;
    bool sounding_ = false; // a song was started and its sound has not died away yet
    long quietFrames_ = 0;  // rendered in a row with nothing sounding
    long tailFrames_ = 0;   // rendered since the song's last event
};
