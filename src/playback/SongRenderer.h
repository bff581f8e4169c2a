#pragma once

#include "FluidEngine.h"
#include "SonabrixException.h"
#include "SoundSink.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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
    // At most this much is rendered in a row before the thread sleeps a moment: a realtime
    // thread must never run long without sleeping.
    long burst = 11025;
};

// Renders each song on a thread of its own, faster than it plays, into a sound sink that holds
// it before it is due: a busy machine can't starve the output. That thread's requests return at
// once and are taken in order; each new one ends what the last one started. Only the renderer's
// thread touches the engine, so it never waits for the thread that asks (FluidSynth's own lock
// included): the volume and the instrument to prepare are handed over like the songs.
//
// The renderer's thread builds the engine first, so that the soundfont loads while the caller
// goes on: requests that come before it is ready wait for it. Then it raises itself and the
// sink's thread to realtime priority, where the user may.
class SongRenderer {
public:
    using EngineMaker = std::function<std::unique_ptr<FluidEngine>()>;
    // Told, on the renderer's thread, why a song was dropped: its output had gone away and could
    // not be opened again.
    using OutputGone = std::function<void(const std::string& why)>;

    SongRenderer(EngineMaker makeEngine, SoundSink& sink, double sampleRate,
                 RenderPacing pacing = {}, OutputGone outputGone = {});
    ~SongRenderer();
    SongRenderer(const SongRenderer&) = delete;
    SongRenderer& operator=(const SongRenderer&) = delete;

    // Ends the song being played: what is queued of it is dropped.
    void stop();
    // Plays a song from its beginning; whatever still sounds of the last one ends where this
    // one begins. An output that has gone away is opened again first, on the renderer's thread.
    void play(std::vector<std::uint8_t> song);
    // Volume in percent for every song from the next one on.
    void setVolume(int percent);
    // Has an instrument's samples loaded ahead of its first note, on the renderer's thread,
    // before the next song.
    void prepareProgram(int program);
    // Blocks until the engine is built, or has failed to build.
    void waitUntilReady();
    // Why the engine could not be built, once that is known; then no song ever sounds.
    std::optional<SonabrixException> failure() const;

private:
    struct Request {
        std::shared_ptr<const std::vector<std::uint8_t>> song; // null: stop
    };

    void post(Request request);
    void run();
    void buildEngine();
    bool requested() const { return generation_.load() != taken_; }
    void applySettings(std::optional<int> volume, std::optional<int> program);
    void begin(const Request& request);
    // False when it stopped short of the write-ahead at the end of a burst.
    bool renderAhead();

    EngineMaker makeEngine_;
    OutputGone outputGone_;
    SoundSink& sink_;
    const double rate_;
    const RenderPacing pacing_;

    // How building the engine went.
    mutable std::mutex engineLock_; // guards the two below
    std::condition_variable engineBuilt_;
    bool building_ = true;
    std::optional<SonabrixException> failure_;

    std::mutex lock_; // guards the four below
    std::condition_variable wake_;
    Request pending_;
    std::optional<int> volume_; // asked for and not applied yet
    std::optional<int> program_;
    bool quitting_ = false;
    std::atomic<std::uint64_t> generation_{0};

    // The renderer thread's own.
    std::unique_ptr<FluidEngine> engine_;
    std::uint64_t taken_ = 0;
    bool rendering_ = false;
    bool resting_ = true;
    std::vector<float> buffer_;
    std::thread thread_; // last: it starts once everything above is ready
};
