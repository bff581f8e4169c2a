#include "FluidSequencer.h"

#include "SonabrixException.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

// The program's notes only use channel 1; the instrument to come is selected on the last
// channel so that its samples are in memory before the song's own program change.
constexpr int preparationChannel = 15;
// Synthesis goes on this long after the last voice ended, so that the reverb dies away.
constexpr double reverbTailSeconds = 1.0;
// Above this level the output is bent softly towards full scale instead of being clipped
// hard later: FluidR3_GM's synth leads are some 15 dB louder than its trombone.
constexpr float limiterKnee = 0.8F;

float softLimit(float sample) {
    const float level = std::fabs(sample);
    if (level <= limiterKnee) {
        return sample;
    }
    const float over = (level - limiterKnee) / (1.0F - limiterKnee);
    return std::copysign(limiterKnee + (1.0F - limiterKnee) * std::tanh(over), sample);
}

[[noreturn]] void fail(SequencerError error, const std::string& description,
                       bool recoverable = true) {
    throw SonabrixException("sendCommand: " + description, static_cast<std::uint32_t>(error),
                            recoverable);
}

// FluidSynth writes its messages to stderr unless told otherwise. Keep its last error so that
// a failed open can say why, and drop the rest.
std::mutex& fluidLogLock() {
    static std::mutex lock;
    return lock;
}

std::string& lastFluidError() {
    static std::string message;
    return message;
}

void keepFluidError(int level, const char* message, void*) {
    if (level <= FLUID_ERR && message != nullptr) {
        const std::lock_guard guard(fluidLogLock());
        lastFluidError() = message;
    }
}

void quietFluidLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
            fluid_set_log_function(level, keepFluidError, nullptr);
        }
    });
}

std::string takeFluidError() {
    const std::lock_guard guard(fluidLogLock());
    std::string message = std::exchange(lastFluidError(), std::string());
    return message.empty() ? "No error text is available." : message;
}

int renderBlock(void* engine, int frames, int, float*[], int channelCount, float* channels[]) {
    static_cast<FluidEngine*>(engine)->render(frames, channelCount, channels);
    return FLUID_OK;
}

} // namespace

FluidEngine::FluidEngine(const FluidSetup& setup) {
    quietFluidLog();
    soundFont = findSoundFont(setup.soundFonts);
    if (soundFont.empty()) {
        SonabrixException error(
            "sendCommand: No General MIDI soundfont was found. Install the Debian package " +
                std::string(soundFontPackage) + " (apt-get install " + soundFontPackage + ").",
            static_cast<std::uint32_t>(SequencerError::noSoundFont), false);
        for (const std::string& path : setup.soundFonts) {
            error.addText("Not found: " + path);
        }
        throw error;
    }
    rate = setup.sampleRate;
    quietFrames = static_cast<long>(reverbTailSeconds * rate);
    gainAtFullVolume = fullVolumeGain(soundFont);

    fluidSettings = new_fluid_settings();
    if (fluidSettings == nullptr) {
        fail(SequencerError::noSynth, "The FluidSynth settings could not be created.", false);
    }
    fluid_settings_setnum(fluidSettings, "synth.sample-rate", rate);
    fluid_settings_setnum(fluidSettings, "synth.gain", gainAtFullVolume);
    // Samples are read when an instrument is first selected, not all 140 MB at start.
    fluid_settings_setint(fluidSettings, "synth.dynamic-sample-loading", 1);
    // The player follows the rendered samples: exact offline, and no timer thread of its own.
    fluid_settings_setstr(fluidSettings, "player.timing-source", "sample");
    fluid_settings_setint(fluidSettings, "audio.period-size", setup.periodSize);
    fluid_settings_setint(fluidSettings, "audio.periods", setup.periodCount);
    // Without it JACK opens with its outputs unconnected, and nothing is heard.
    fluid_settings_setint(fluidSettings, "audio.jack.autoconnect", 1);

    synth = new_fluid_synth(fluidSettings);
    if (synth == nullptr) {
        const std::string why = takeFluidError();
        delete_fluid_settings(fluidSettings);
        fail(SequencerError::noSynth, "The FluidSynth synthesizer could not be created. " + why,
             false);
    }
    if (fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        const std::string why = takeFluidError();
        delete_fluid_synth(synth);
        delete_fluid_settings(fluidSettings);
        SonabrixException error("sendCommand: The soundfont " + soundFont +
                                    " could not be loaded. Reinstall the Debian package " +
                                    soundFontPackage + ".",
                                static_cast<std::uint32_t>(SequencerError::badSoundFont), false);
        error.addText(why);
        throw error;
    }
}

FluidEngine::~FluidEngine() {
    {
        const std::lock_guard guard(renderLock);
        deletePlayer();
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(fluidSettings);
}

void FluidEngine::setVolume(int percent) {
    const int clamped = std::clamp(percent, 0, 100);
    fluid_synth_set_gain(synth, gainAtFullVolume * static_cast<float>(clamped) / 100.0F);
}

void FluidEngine::stop() {
    const std::lock_guard guard(renderLock);
    deletePlayer();
    fluid_synth_all_sounds_off(synth, -1);
}

void FluidEngine::load(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        fail(SequencerError::unreadableFile, "The MIDI file " + fileName + " could not be read.");
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        // The stream buffer throws where a read fails, as it does for a directory.
        in.setstate(std::ios::badbit);
    }
    if (in.bad()) {
        fail(SequencerError::unreadableFile, "The MIDI file " + fileName + " could not be read.");
    }
    static constexpr char header[] = {'M', 'T', 'h', 'd'};
    if (bytes.size() < sizeof header ||
        !std::equal(std::begin(header), std::end(header), bytes.begin())) {
        fail(SequencerError::notMidiFile, "The file " + fileName + " is not a MIDI file.");
    }
    song = std::move(bytes);
}

void FluidEngine::play() {
    if (song.empty()) {
        fail(SequencerError::nothingLoaded, "No MIDI file is loaded.");
    }
    const std::lock_guard guard(renderLock);
    if (muted) {
        return;
    }
    // Deleting a player while the synth renders corrupts memory, so the whole swap happens
    // under the lock the audio callback takes.
    deletePlayer();
    fluid_synth_all_sounds_off(synth, -1);
    player = new_fluid_player(synth);
    if (player == nullptr) {
        fail(SequencerError::noPlayer, "The MIDI player could not be created. " + takeFluidError());
    }
    if (fluid_player_add_mem(player, song.data(), song.size()) != FLUID_OK ||
        fluid_player_play(player) != FLUID_OK) {
        deletePlayer();
        fail(SequencerError::noPlayer, "The MIDI file could not be played. " + takeFluidError());
    }
}

void FluidEngine::prepareProgram(int program) {
    if (program >= 0 && program <= 127) {
        fluid_synth_program_change(synth, preparationChannel, program);
    }
}

void FluidEngine::silence() {
    const std::lock_guard guard(renderLock);
    muted = true;
    deletePlayer();
    fluid_synth_all_sounds_off(synth, -1);
}

void FluidEngine::render(int frames, int channelCount, float* channels[]) noexcept {
    for (int channel = 0; channel < channelCount; ++channel) {
        std::memset(channels[channel], 0, sizeof(float) * static_cast<std::size_t>(frames));
    }
    const std::lock_guard guard(renderLock);
    const long tailFrames = static_cast<long>(reverbTailSeconds * rate);
    if (isBusy()) {
        quietFrames = 0;
    } else if (quietFrames < tailFrames) {
        quietFrames += frames;
    }
    // Nothing sounds: the zeros cost next to nothing, synthesis would cost a steady share of a
    // core at small periods.
    if (muted || channelCount < 2 || quietFrames >= tailFrames) {
        return;
    }
    // The drivers give no effects buffers; reverb and chorus go into the dry ones.
    float* effects[] = {channels[0], channels[1], channels[0], channels[1]};
    fluid_synth_process(synth, frames, 4, effects, 2, channels);
    for (int channel = 0; channel < 2; ++channel) {
        std::transform(channels[channel], channels[channel] + frames, channels[channel], softLimit);
    }
}

int FluidEngine::activeVoices() const {
    return fluid_synth_get_active_voice_count(synth);
}

bool FluidEngine::isPlaying() const {
    const std::lock_guard guard(renderLock);
    return player != nullptr && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
}

void FluidEngine::deletePlayer() {
    if (player != nullptr) {
        fluid_player_stop(player);
        delete_fluid_player(player);
        player = nullptr;
    }
}

bool FluidEngine::isBusy() const {
    return (player != nullptr && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) ||
           fluid_synth_get_active_voice_count(synth) > 0;
}

FluidSequencer::FluidSequencer(const FluidSetup& setup) : engine(setup) {
    std::vector<std::string> failures;
    for (const std::string& name : setup.audioDrivers) {
        takeFluidError();
        if (fluid_settings_setstr(engine.settings(), "audio.driver", name.c_str()) != FLUID_OK) {
            failures.push_back(name + ": not built into this FluidSynth.");
            continue;
        }
        driver = new_fluid_audio_driver2(engine.settings(), renderBlock, &engine);
        if (driver != nullptr) {
            driverName = name;
            return;
        }
        failures.push_back(name + ": " + takeFluidError());
    }
    SonabrixException error(
        "sendCommand: No audio output could be opened. Start a sound server (PulseAudio or "
        "PipeWire) or check the sound card.",
        static_cast<std::uint32_t>(SequencerError::noAudioOutput), false);
    for (std::string& failure : failures) {
        error.addText(std::move(failure));
    }
    throw error;
}

FluidSequencer::~FluidSequencer() {
    release();
}

void FluidSequencer::setVolume(int percent) {
    engine.setVolume(percent);
}

void FluidSequencer::stop() {
    engine.stop();
}

void FluidSequencer::load(const std::string& fileName) {
    engine.load(fileName);
}

void FluidSequencer::play() {
    if (driver == nullptr) {
        fail(SequencerError::released, "The sequencer device has been released.");
    }
    engine.play();
}

void FluidSequencer::prepareProgram(int program) {
    engine.prepareProgram(program);
}

void FluidSequencer::disableAudio() {
    engine.silence();
}

void FluidSequencer::release() {
    if (driver != nullptr) {
        delete_fluid_audio_driver(driver);
        driver = nullptr;
    }
}

std::unique_ptr<SequencerDevice> openFluidSequencer() {
    return std::make_unique<FluidSequencer>();
}
