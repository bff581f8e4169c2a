/*
 * Moves stereo frames from the renderer's thread to a FluidSynth audio driver's thread through a
 * ring of interleaved floats, with no lock. Three running frame counts are the only state both
 * threads share: write advances the written count, fill advances the read count, and restart moves
 * the restart mark. open must succeed before the driver asks for frames, and close or the
 * destructor stops the driver before the ring goes away.
 */
#include "DriverSink.h"

#include "FluidLog.h"
#include "RealtimePriority.h"

#include <fluidsynth.h>

#include <algorithm>

namespace {

// FluidSynth's callback for new_fluid_audio_driver2: the first two output buffers get the sink's
// frames and any further channel is zeroed.
int fillBlock(void* sink, int frames, int, float*[], int channelCount, float* channels[]) {
    if (channelCount >= 2) {
        static_cast<DriverSink*>(sink)->fill(frames, channels[0], channels[1]);
    }
    for (int channel = 2; channel < channelCount; ++channel) {
        std::fill(channels[channel], channels[channel] + frames, 0.0F);
    }
    return FLUID_OK;
}

} // namespace

// A capacity below one becomes one, so the modulo in write and fill never divides by zero; the
// ring holds two floats per frame.
DriverSink::DriverSink(long capacityFrames)
    : ring_(2 * static_cast<std::size_t>(std::max(capacityFrames, 1L))),
      capacity_(std::max(capacityFrames, 1L)) {}

DriverSink::~DriverSink() {
    close();
}

std::string DriverSink::open(const std::string& name, double sampleRate, int periodSize,
                             int periodCount) {
    // Closing first lets open run again on a sink that is already open, stopping the earlier
    // driver. Taking the error text here discards a stale one, so a failure below reports its own
    // reason.
    close();
    quietFluidLog();
    takeFluidError();
    settings_.reset(new_fluid_settings());
    if (!settings_) {
        return "The FluidSynth settings could not be created.";
    }
    fluid_settings_t* settings = settings_.get();
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings, "audio.period-size", periodSize);
    fluid_settings_setint(settings, "audio.periods", periodCount);
    // Without it JACK opens with its outputs unconnected, and nothing is heard.
    fluid_settings_setint(settings, "audio.jack.autoconnect", 1);
    // The driver's thread raises itself to realtime priority where the user may (its own
    // request, else RealtimeKit), as our stream's thread does. JACK's thread is the server's.
    fluid_settings_setint(settings, "audio.realtime-prio", carrierPriority);
    if (fluid_settings_setstr(settings, "audio.driver", name.c_str()) != FLUID_OK) {
        close();
        return "not built into this FluidSynth.";
    }
    // From here the driver's thread calls fillBlock with this sink, so the sink must outlive the
    // driver; the destructor's close sees to that.
    driver_.reset(new_fluid_audio_driver2(settings, fillBlock, this));
    if (!driver_) {
        const std::string why = takeFluidError();
        close();
        return why;
    }
    return {};
}

void DriverSink::close() {
    driver_.reset();
    settings_.reset();
}

void DriverSink::restart() {
    // Moving the mark up to the frames written so far makes fill and queued skip everything queued
    // before it, without touching the ring.
    restartedAt_.store(written_.load(std::memory_order_relaxed), std::memory_order_release);
}

bool DriverSink::write(const float* interleaved, int frames) {
    const std::int64_t written = written_.load(std::memory_order_relaxed);
    // Never over frames the driver may be reading; the renderer's pacing keeps well clear.
    if (written + frames - read_.load(std::memory_order_acquire) > capacity_) {
        return true;
    }
    for (int frame = 0; frame < frames; ++frame) {
        // Example: with capacity 1000, frame count 2500 lands at place 500, which is floats 1000
        // and 1001.
        const auto place = static_cast<std::size_t>((written + frame) % capacity_);
        ring_[2 * place] = interleaved[2 * frame];
        ring_[2 * place + 1] = interleaved[2 * frame + 1];
    }
    // The release store publishes the ring's new floats before their count, so fill never copies a
    // frame that is not there yet.
    written_.store(written + frames, std::memory_order_release);
    return true;
}

long DriverSink::queued() const {
    // Counts from the restart mark when it lies ahead of the read count, and never goes below
    // zero.
    const std::int64_t from = std::max(read_.load(std::memory_order_acquire),
                                       restartedAt_.load(std::memory_order_acquire));
    return static_cast<long>(
        std::max<std::int64_t>(0, written_.load(std::memory_order_acquire) - from));
}

void DriverSink::fill(int frames, float* left, float* right) noexcept {
    const std::int64_t from = std::max(read_.load(std::memory_order_relaxed),
                                       restartedAt_.load(std::memory_order_acquire));
    const std::int64_t available = written_.load(std::memory_order_acquire) - from;
    // Example: the driver asks for 256 frames with 100 available, so 100 are copied, the last 156
    // of each channel are zero, and the read count advances by 100.
    const int count = static_cast<int>(std::clamp<std::int64_t>(available, 0, frames));
    for (int frame = 0; frame < count; ++frame) {
        const auto place = static_cast<std::size_t>((from + frame) % capacity_);
        left[frame] = ring_[2 * place];
        right[frame] = ring_[2 * place + 1];
    }
    std::fill(left + count, left + frames, 0.0F);
    std::fill(right + count, right + frames, 0.0F);
    read_.store(from + count, std::memory_order_release);
}
