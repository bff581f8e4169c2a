#include "FluidEngine.h"

#include "FluidLog.h"
#include "MidiValues.h"
#include "SonabrixException.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Above this level the output is bent softly towards full scale instead of being clipped
// hard later: FluidR3_GM's synth leads are some 15 dB louder than its trombone.
constexpr float limiterKnee = 0.8F;
// Below half a step of 16-bit sound nothing is heard.
constexpr float silentLevel = 1.0F / 65536.0F;
// This long below that level, and a song's sound has died away.
constexpr double quietSeconds = 0.05;
// A voice that still sounds this long after the song's last event is cut off: only releases
// and reverb ring on after the last note-off, and none of FluidR3_GM's lasts this long.
constexpr double longestTailSeconds = 4.0;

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

} // namespace

std::vector<std::uint8_t> readSongFile(const std::string& fileName) {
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
    return bytes;
}

std::string requireSoundFont(const FluidSetup& setup) {
    std::string soundFont = findSoundFont(setup.soundFonts);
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
    return soundFont;
}

FluidEngine::FluidEngine(const FluidSetup& setup) {
    quietFluidLog();
    soundFont_ = requireSoundFont(setup);
    rate_ = setup.sampleRate;
    gainAtFullVolume_ = fullVolumeGain(soundFont_);

    settings_.reset(new_fluid_settings());
    if (!settings_) {
        fail(SequencerError::noSynth, "The FluidSynth settings could not be created.", false);
    }
    fluid_settings_t* settings = settings_.get();
    fluid_settings_setnum(settings, "synth.sample-rate", rate_);
    fluid_settings_setnum(settings, "synth.gain", gainAtFullVolume_);
    // Samples are read when an instrument is first selected, not all 140 MB at start.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    // The player follows the rendered samples: a song renders faster than it plays, and the
    // same on every run.
    fluid_settings_setstr(settings, "player.timing-source", "sample");

    synth_.reset(new_fluid_synth(settings));
    if (!synth_) {
        fail(SequencerError::noSynth,
             "The FluidSynth synthesizer could not be created. " + takeFluidError(), false);
    }
    if (fluid_synth_sfload(synth_.get(), soundFont_.c_str(), 1) == FLUID_FAILED) {
        SonabrixException error("sendCommand: The soundfont " + soundFont_ +
                                    " could not be loaded. Reinstall the Debian package " +
                                    soundFontPackage + ".",
                                static_cast<std::uint32_t>(SequencerError::badSoundFont), false);
        error.addText(takeFluidError());
        throw error;
    }
}

// The player goes before the synth it plays on.
FluidEngine::~FluidEngine() {
    player_.reset();
}

void FluidEngine::setVolume(int percent) {
    const int clamped = std::clamp(percent, 0, 100);
    fluid_synth_set_gain(synth_.get(), gainAtFullVolume_ * static_cast<float>(clamped) / 100.0F);
}

void FluidEngine::prepareProgram(int program) {
    // The songs play on the first channel only; the instrument to come is selected on the
    // last one so that its samples are in memory before the song's own program change.
    constexpr int preparationChannel = 15;
    if (isMidiValue(program)) {
        fluid_synth_program_change(synth_.get(), preparationChannel, program);
    }
}

void FluidEngine::start(const std::vector<std::uint8_t>& song) {
    end();
    player_.reset(new_fluid_player(synth_.get()));
    if (!player_) {
        fail(SequencerError::noPlayer, "The MIDI player could not be created. " + takeFluidError());
    }
    if (fluid_player_add_mem(player_.get(), song.data(), song.size()) != FLUID_OK ||
        fluid_player_play(player_.get()) != FLUID_OK) {
        player_.reset();
        fail(SequencerError::noPlayer, "The MIDI file could not be played. " + takeFluidError());
    }
    quietFrames_ = 0;
    tailFrames_ = 0;
    sounding_ = true;
}

void FluidEngine::end() {
    player_.reset();
    sounding_ = false;
    fluid_synth_all_sounds_off(synth_.get(), -1);
    clearEffects();
}

void FluidEngine::clearEffects() {
    // Cutting the voices leaves the reverb ringing for a second, loud enough to hear under the
    // next song. FluidSynth has no call that only empties the reverb and chorus; setting the
    // rate they already run at rebuilds both, empty, in some 20 microseconds, and keeps the
    // channels' programs and the loaded samples.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    fluid_synth_set_sample_rate(synth_.get(), static_cast<float>(rate_));
#pragma GCC diagnostic pop
}

void FluidEngine::render(int frames, float* interleaved) noexcept {
    if (frames <= 0) {
        return;
    }
    const auto samples = static_cast<std::size_t>(2 * frames);
    if (!sounding_) {
        std::memset(interleaved, 0, samples * sizeof(float));
        return;
    }
    fluid_synth_write_float(synth_.get(), frames, interleaved, 0, 2, interleaved, 1, 2);
    float peak = 0.0F;
    for (std::size_t index = 0; index < samples; ++index) {
        interleaved[index] = softLimit(interleaved[index]);
        peak = std::max(peak, std::fabs(interleaved[index]));
    }
    if (songPlaying()) {
        return;
    }
    tailFrames_ += frames;
    if (activeVoices() > 0) {
        quietFrames_ = 0;
        if (static_cast<double>(tailFrames_) >= longestTailSeconds * rate_) {
            end();
        }
        return;
    }
    quietFrames_ = peak < silentLevel ? quietFrames_ + frames : 0;
    if (static_cast<double>(quietFrames_) >= quietSeconds * rate_) {
        sounding_ = false;
    }
}

bool FluidEngine::finished() const {
    return !sounding_;
}

int FluidEngine::activeVoices() const {
    return fluid_synth_get_active_voice_count(synth_.get());
}

bool FluidEngine::songPlaying() const {
    return player_ && fluid_player_get_status(player_.get()) == FLUID_PLAYER_PLAYING;
}
