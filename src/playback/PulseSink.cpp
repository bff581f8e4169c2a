/*
 * Drives a playback stream on libpulse's threaded main loop. The constructor starts the loop's
 * thread and learns its id. connect() builds a context and a stream and waits for both under a
 * deadline. The renderer then calls restart(), write() and rest() around each song. Every touch of
 * the context, the stream and the flags happens under Locked; the loop thread's callbacks only
 * signal, and each waiting loop checks the state again after every signal. written_ and
 * firstWrite_ stay outside the lock as the renderer's own, and queued() reckons from them by wall
 * clock rather than asking the server.
 */
#include "PulseSink.h"

#include "RealtimePriority.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop-api.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int channelCount = 2;
// One frame of interleaved stereo 32-bit floats: 8 bytes.
constexpr std::size_t frameBytes = channelCount * sizeof(float);
// The latency the stream asks of the server while it plays. A new song doesn't wait for it:
// the flush before it lets the server rewind and play the new sound at once. It sets how often
// the server wakes while a song plays, and on PipeWire the length of its cycles.
constexpr double playingLatencySeconds = 0.02;
// While the stream rests it asks for a long latency: a corked stream still counts towards how
// often the server wakes, and at 20 ms it kept 2% of a core busy doing nothing.
constexpr double restingLatencySeconds = 2.0;

// Wakes every pa_threaded_mainloop_wait in progress; the waiting loops then look at the state
// again.
void signalLoop(pa_threaded_mainloop* loop) {
    pa_threaded_mainloop_signal(loop, 0);
}

// The operations here are fire-and-forget: nothing waits on them, so their handle is dropped at
// once.
void unref(pa_operation* operation) {
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
}

} // namespace

// Holds libpulse's lock for a scope: every call into the context or the stream needs it.
class PulseSink::Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Locked() { pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

PulseSink::PulseSink(double sampleRate, int firstBlock)
    : rate_(sampleRate), firstBlock_(firstBlock), loop_(pa_threaded_mainloop_new()) {
    if (loop_ == nullptr) {
        return;
    }
    pa_threaded_mainloop_set_name(loop_, "PulseSink");
    if (pa_threaded_mainloop_start(loop_) < 0) {
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
        return;
    }
    // The thread's id, read on the thread itself, for raising its priority later.
    const Locked locked(loop_);
    // The once-event runs on the loop's thread. Because the lock is held here, its signal can only
    // come after the wait below has released the lock, so the signal cannot be missed.
    pa_mainloop_api_once(
        pa_threaded_mainloop_get_api(loop_),
        [](pa_mainloop_api*, void* self) {
            auto* sink = static_cast<PulseSink*>(self);
            sink->loopThread_ = gettid();
            signalLoop(sink->loop_);
        },
        this);
    while (loopThread_ == 0) {
        pa_threaded_mainloop_wait(loop_);
    }
}

PulseSink::~PulseSink() {
    if (loop_ == nullptr) {
        return;
    }
    {
        // Locked sits in its own scope: the loop must be unlocked before
        // pa_threaded_mainloop_stop, which joins the loop's thread.
        const Locked locked(loop_);
        disconnect();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

std::string PulseSink::connect(std::chrono::milliseconds timeout) {
    if (loop_ == nullptr) {
        return "libpulse could not start its thread.";
    }
    const Locked locked(loop_);
    // Kept for reopen(). The old stream and context are torn down before anything new is made.
    connectTimeout_ = timeout;
    disconnect();
    // Checked under the same lock that giveUp sets it with, so once giveUp has run, no new context
    // is made.
    if (givenUp_) {
        return "The program is closing.";
    }
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Sonabrix");
    if (context_ == nullptr) {
        return "libpulse could not make a context.";
    }
    // Captureless lambdas serve as libpulse's C callbacks; each state change only wakes the waits
    // below.
    pa_context_set_state_callback(
        context_,
        [](pa_context*, void* loop) { signalLoop(static_cast<pa_threaded_mainloop*>(loop)); },
        loop_);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        const std::string why = failure();
        disconnect();
        return why;
    }
    timedOut_ = false;
    // A timer on the loop: when it fires, it sets timedOut_ and wakes the waits, so a server that
    // accepts but never answers ends the connect once the timeout has passed.
    pa_time_event* deadline = pa_context_rttime_new(
        context_, pa_rtclock_now() + static_cast<pa_usec_t>(timeout.count()) * PA_USEC_PER_MSEC,
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
            auto* sink = static_cast<PulseSink*>(self);
            sink->timedOut_ = true;
            signalLoop(sink->loop_);
        },
        this);
    const auto waitWhile = [this](auto stillWaiting) {
        while (stillWaiting() && !timedOut_ && !givenUp_) {
            pa_threaded_mainloop_wait(loop_);
        }
    };
    // Waits while the context is still on its way. A failed or terminated state is not good, so it
    // ends the wait as well.
    waitWhile([this] {
        const pa_context_state_t state = pa_context_get_state(context_);
        return PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY;
    });
    std::string why;
    if (pa_context_get_state(context_) == PA_CONTEXT_READY) {
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, static_cast<std::uint32_t>(rate_),
                                  channelCount};
        stream_ = pa_stream_new(context_, "Sonabrix", &spec, nullptr);
        if (stream_ == nullptr) {
            why = failure();
        } else {
            pa_stream_set_state_callback(
                stream_,
                [](pa_stream*, void* loop) {
                    signalLoop(static_cast<pa_threaded_mainloop*>(loop));
                },
                loop_);
            // The server's queue takes as much as we write ahead (its largest, some 4 MB);
            // playing starts as soon as the first block of a song is there.
            const pa_buffer_attr attributes = bufferAttributes(restingLatencySeconds);
            // The stream starts corked with the resting latency, so a connected but idle stream
            // costs the server little. write() switches both on its first write.
            const auto flags =
                static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
            if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) <
                0) {
                why = failure();
            } else {
                waitWhile([this] { return pa_stream_get_state(stream_) == PA_STREAM_CREATING; });
                corked_ = true;
            }
        }
    }
    // No reason yet but not ready means a wait ended early or the context or stream failed.
    // Timeout and closing are named first, else libpulse's own error.
    if (why.empty() && !ready()) {
        why = timedOut_  ? "The sound server did not answer in time."
              : givenUp_ ? "The program is closing."
                         : failure();
    }
    // Freed on every path, so the timer cannot fire into a later connect.
    if (deadline != nullptr) {
        pa_threaded_mainloop_get_api(loop_)->time_free(deadline);
    }
    // Any failure tears down the half-made context and stream, so ready() reads false and the next
    // reopen starts from nothing.
    if (!why.empty()) {
        disconnect();
    }
    return why;
}

pa_buffer_attr PulseSink::bufferAttributes(double latencySeconds) const {
    pa_buffer_attr attributes{};
    // (uint32_t)-1 leaves this field, minreq and fragsize to the server.
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    // tlength is the latency in bytes. At 48000 Hz, 0.02 s gives 960 frames, or 7680 bytes; 2.0 s
    // gives 768000 bytes. prebuf holds playback back until one first block is queued: 1024 frames
    // make 8192 bytes.
    attributes.tlength =
        static_cast<std::uint32_t>(latencySeconds * rate_) * static_cast<std::uint32_t>(frameBytes);
    attributes.prebuf = static_cast<std::uint32_t>(firstBlock_ * frameBytes);
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    return attributes;
}

bool PulseSink::connected() const {
    if (loop_ == nullptr) {
        return false;
    }
    const Locked locked(loop_);
    return ready();
}

void PulseSink::giveUp() {
    if (loop_ == nullptr) {
        return;
    }
    const Locked locked(loop_);
    givenUp_ = true;
    // Wakes a connect() waiting in its loop, so that it sees givenUp_ and returns.
    signalLoop(loop_);
}

void PulseSink::raisePriority() {
    // 0 when the constructor could not start the loop's thread.
    if (loopThread_ != 0) {
        makeThreadRealtime(loopThread_, carrierPriority);
    }
}

std::string PulseSink::reopen() {
    if (connected()) {
        return {};
    }
    return connect(connectTimeout_);
}

void PulseSink::restart() {
    // Reset outside the lock, and even without a loop: the count is the renderer's own, and
    // queued() must read 0 for the new song.
    written_ = 0;
    if (loop_ == nullptr) {
        return;
    }
    const Locked locked(loop_);
    if (ready()) {
        // The flush drops what the server still holds of the old song, so the next write sounds at
        // once.
        unref(pa_stream_flush(stream_, nullptr, nullptr));
    }
}

bool PulseSink::write(const float* interleaved, int frames) {
    if (loop_ == nullptr) {
        return false;
    }
    {
        const Locked locked(loop_);
        // False when the stream isn't ready or the write fails; the renderer takes this as the
        // output gone and ends the song.
        if (!ready() ||
            pa_stream_write(stream_, interleaved, static_cast<std::size_t>(frames) * frameBytes,
                            nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            return false;
        }
        // The first write after resting sets the short playing latency before uncorking, so the
        // song plays at the short latency from its start.
        if (corked_) {
            const pa_buffer_attr playing = bufferAttributes(playingLatencySeconds);
            unref(pa_stream_set_buffer_attr(stream_, &playing, nullptr, nullptr));
            unref(pa_stream_cork(stream_, 0, nullptr, nullptr));
            corked_ = false;
        }
    }
    // The clock starts at the first write after a restart.
    if (written_ == 0) {
        firstWrite_ = std::chrono::steady_clock::now();
    }
    written_ += frames;
    return true;
}

long PulseSink::queued() const {
    if (written_ == 0) {
        return 0;
    }
    // An estimate from wall time that takes playback to begin at the first write. For example,
    // 48000 frames written at 48000 Hz, 0.25 s later, leaves 36000 frames queued. Once more time
    // has passed than was written, it stays at 0.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - firstWrite_;
    return std::max(0L, written_ - static_cast<long>(elapsed.count() * rate_));
}

void PulseSink::rest() {
    if (loop_ == nullptr) {
        return;
    }
    const Locked locked(loop_);
    // Only a ready, playing stream is corked. The long latency then makes the server wake less
    // often for it.
    if (ready() && !corked_) {
        unref(pa_stream_cork(stream_, 1, nullptr, nullptr));
        const pa_buffer_attr resting = bufferAttributes(restingLatencySeconds);
        unref(pa_stream_set_buffer_attr(stream_, &resting, nullptr, nullptr));
        corked_ = true;
    }
}

std::string PulseSink::failure() const {
    // Without a context there is no libpulse error to read.
    const int error = context_ != nullptr ? pa_context_errno(context_) : PA_ERR_UNKNOWN;
    return pa_strerror(error);
}

// Both the context and the stream must be READY. A server that has gone away moves them out of
// that state, and this turns false.
bool PulseSink::ready() const {
    return context_ != nullptr && stream_ != nullptr &&
           pa_context_get_state(context_) == PA_CONTEXT_READY &&
           pa_stream_get_state(stream_) == PA_STREAM_READY;
}

void PulseSink::disconnect() {
    if (stream_ != nullptr) {
        // Callbacks are cleared first so the teardown sends no more signals. The stream goes
        // before the context it was made on.
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
}
