#pragma once

#include <memory>

#include <fluidsynth/types.h>

// FluidSynth's objects, each freed by its own call when its owner lets go of it, on every path.
struct FluidSettingsDeleter {
    void operator()(fluid_settings_t* settings) const;
};
struct FluidSynthDeleter {
    void operator()(fluid_synth_t* synth) const;
};
// Stops the player first, so that no tick of it runs while it is freed.
struct FluidPlayerDeleter {
    void operator()(fluid_player_t* player) const;
};
struct FluidDriverDeleter {
    void operator()(fluid_audio_driver_t* driver) const;
};

using FluidSettingsHandle = std::unique_ptr<fluid_settings_t, FluidSettingsDeleter>;
using FluidSynthHandle = std::unique_ptr<fluid_synth_t, FluidSynthDeleter>;
using FluidPlayerHandle = std::unique_ptr<fluid_player_t, FluidPlayerDeleter>;
using FluidDriverHandle = std::unique_ptr<fluid_audio_driver_t, FluidDriverDeleter>;
