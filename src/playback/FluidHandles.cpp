/*
 * Deleters that let std::unique_ptr free each FluidSynth object with the FluidSynth call made for
 * its type.
 */
#include "FluidHandles.h"

#include <fluidsynth.h>

void FluidSettingsDeleter::operator()(fluid_settings_t* settings) const {
    delete_fluid_settings(settings);
}

void FluidSynthDeleter::operator()(fluid_synth_t* synth) const {
    delete_fluid_synth(synth);
}

void FluidPlayerDeleter::operator()(fluid_player_t* player) const {
    fluid_player_stop(player);
    delete_fluid_player(player);
}

void FluidDriverDeleter::operator()(fluid_audio_driver_t* driver) const {
    delete_fluid_audio_driver(driver);
}
