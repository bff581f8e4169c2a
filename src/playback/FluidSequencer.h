#pragma once

#include "SequencerDevice.h"
#include "SoundFont.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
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
};

// How the synthesizer is set up. The defaults are the program's; tests narrow the lists.
struct FluidSetup {
    std::vector<std::string> soundFonts = defaultSoundFontPaths(); // the first readable one wins
    std::vector<std::string> audioDrivers = {"pulseaudio", "alsa", "jack", "oss"};
    // Frames per audio callback. Through PulseAudio 256 frames took about 10 ms from play to
    // sound and some 8% of a core while idle; 64 frames took 5 ms but 20% of a core.
    int periodSize = 256;
    // Periods in the buffer of the drivers that use them (ALSA, OSS).
    int periodCount = 4;
    double sampleRate = 44100.0;
};

// FluidSynth's synthesizer with a General MIDI soundfont and the song player, without an audio
// output: whoever owns the output calls render() for every block. The live device calls it from
// the audio thread; the tests call it in a loop to render a song offline, the way
// "fluidsynth -F" does, through the very same soundfont set-up, gain and player swap.
class FluidEngine {
public:
    explicit FluidEngine(const FluidSetup& setup = {});
    ~FluidEngine();
    FluidEngine(const FluidEngine&) = delete;
    FluidEngine& operator=(const FluidEngine&) = delete;

    void setVolume(int percent);
    // Ends the playback and cuts off every sounding note.
    void stop();
    // Reads the whole file now, so that a missing or broken file fails here and not later on
    // the audio thread.
    void load(const std::string& fileName);
    // Starts a new player on the loaded bytes; a player is never reused.
    void play();
    // Loads an instrument's samples on the calling thread ahead of its first note.
    void prepareProgram(int program);
    // Audio off: the output stays silent from now on.
    void silence();

    // Fills two channel buffers of the given frame count; called for every audio block.
    // Mixes reverb and chorus into the same buffers.
    void render(int frames, int channelCount, float* channels[]) noexcept;

    // Voices sounding right now.
    int activeVoices() const;
    // True while a song is being played (not yet at its end).
    bool isPlaying() const;

    const std::string& soundFontPath() const { return soundFont; }
    double sampleRate() const { return rate; }
    fluid_settings_t* settings() const { return fluidSettings; }

private:
    void deletePlayer(); // with renderLock held
    bool isBusy() const; // with renderLock held

    fluid_settings_t* fluidSettings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr; // guarded by renderLock
    std::string soundFont;
    double rate = 44100.0;
    float gainAtFullVolume = 0.2F;
    std::vector<std::uint8_t> song; // the loaded file's bytes
    bool muted = false;             // guarded by renderLock
    long quietFrames = 0;           // audio thread only
    mutable std::mutex renderLock;
};

// The sequencer device of the program: the engine played live through the first audio driver
// that opens. Everything is opened in the constructor; a failure throws SonabrixException.
class FluidSequencer : public SequencerDevice {
public:
    explicit FluidSequencer(const FluidSetup& setup = {});
    ~FluidSequencer() override;
    FluidSequencer(const FluidSequencer&) = delete;
    FluidSequencer& operator=(const FluidSequencer&) = delete;

    void setVolume(int percent) override;
    void stop() override;
    void load(const std::string& fileName) override;
    void play() override;
    void prepareProgram(int program) override;
    void disableAudio() override;
    void release() override;

    int activeVoices() const { return engine.activeVoices(); }
    const std::string& audioDriverName() const { return driverName; }
    const FluidEngine& synthEngine() const { return engine; }

private:
    FluidEngine engine;
    fluid_audio_driver_t* driver = nullptr;
    std::string driverName;
};

// What the main window opens: the device with the program's own settings.
std::unique_ptr<SequencerDevice> openFluidSequencer();
