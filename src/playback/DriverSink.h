#pragma once

#include "FluidHandles.h"
#include "SoundSink.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// FluidSynth's own audio drivers (ALSA, JACK, OSS) as a sound sink, for a machine without a
// sound server. The driver's thread asks for every period; it takes what the renderer queued
// ahead in a ring of ours, and silence when there is none. Neither side waits for the other.
class DriverSink : public SoundSink {
public:
    // Room for this many frames: more than the renderer ever queues.
    explicit DriverSink(long capacityFrames);
    ~DriverSink() override;
    DriverSink(const DriverSink&) = delete;
    DriverSink& operator=(const DriverSink&) = delete;

    // Opens FluidSynth's driver of that name for two channels at the given rate, asking for
    // periods of the given frames. An empty text when it opened, else the reason.
    std::string open(const std::string& name, double sampleRate, int periodSize, int periodCount);
    void close();

    void restart() override;
    bool write(const float* interleaved, int frames) override;
    long queued() const override;
    void rest() override {}

    // The driver's side: fills the two channels with the next frames queued, and with silence
    // where there are none.
    void fill(int frames, float* left, float* right) noexcept;

private:
    std::vector<float> ring_; // interleaved frames
    const std::int64_t capacity_;
    // Frame counts since the start; a frame's place in the ring is its count modulo capacity.
    std::atomic<std::int64_t> written_{0};
    std::atomic<std::int64_t> read_{0};
    // The count written at the last restart: the driver skips every frame before it.
    std::atomic<std::int64_t> restartedAt_{0};
    FluidSettingsHandle settings_;
    FluidDriverHandle driver_; // after its settings: it goes first
};
