#pragma once

#include <string>

// FluidSynth writes its messages to stderr unless told otherwise. We keep its last error, so
// that a failed open can say why, and drop the rest.

// Routes FluidSynth's messages to us; once per process, from any thread.
void quietFluidLog();
// FluidSynth's last error since the last call, or "No error text is available.".
std::string takeFluidError();
