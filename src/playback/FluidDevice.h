#pragma once

#include "SequencerDevice.h"

#include <future>
#include <memory>

// The program's sequencer device as its users get it: FluidSynth with the program's own
// settings, seen only as a SequencerDevice. Throws SonabrixException when it can't be opened.
std::unique_ptr<SequencerDevice> openFluidSequencer();
// The same on a thread of its own, so that the soundfont loads while the window is being
// built; get() gives the device, or throws what opening it threw.
std::future<std::unique_ptr<SequencerDevice>> openFluidSequencerInBackground();
