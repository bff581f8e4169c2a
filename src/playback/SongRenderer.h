#pragma once

#include "FluidEngine.h"
#include "SoundSink.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// How far ahead the renderer works, in frames at the engine's rate.
struct RenderPacing {
    // The first block of a song: small, so that the sink has something to play at once.
    int firstBlock = 128;
    int block = 512;
    // The sink is kept this far ahead of what is heard. More than any stall of a busy machine,
    // so that the sound never runs dry.
    long writeAhead = 44100;
    // After a song's last sound the sink rests once its queue has been heard, and this long
    // after, to allow for the output's own delay.
    long restMargin = 11025;
};

// Renders each song on a thread of its own, faster than it plays, into a sound sink that holds
// it before it is due: a busy machine can't starve the output, and no lock is shared with the
// thread that asks for the songs. That thread's requests return at once and are taken in
// order; each new one ends what the last one started.
class SongRenderer {
public:
    SongRenderer(FluidEngine& engine, SoundSink& sink, RenderPacing pacing = {});
    ~SongRenderer();
    SongRenderer(const SongRenderer&) = delete;
    SongRenderer& operator=(const SongRenderer&) = delete;

    // Ends the song being played: what is queued of it is dropped.
    void stop();
    // Plays a song from its beginning; whatever still sounds of the last one ends where this
    // one begins.
    void play(std::vector<std::uint8_t> song);

private:
    struct Request {
        std::shared_ptr<const std::vector<std::uint8_t>> song; // null: stop
    };

    void post(Request request);
    void run();
    bool requested() const { return generation_.load() != taken_; }
    void begin(const Request& request);
    void renderAhead();

    FluidEngine& engine_;
    SoundSink& sink_;
    const RenderPacing pacing_;

    std::mutex lock_; // guards pending_ and quitting_
    std::condition_variable wake_;
    Request pending_;
    bool quitting_ = false;
    std::atomic<std::uint64_t> generation_{0};

    // The renderer thread's own.
    std::uint64_t taken_ = 0;
    bool rendering_ = false;
    bool resting_ = true;
    std::vector<float> buffer_;
    std::thread thread_; // last: it starts once everything above is ready
};
