#pragma once

#include "SoundSink.h"

#include <chrono>
#include <string>

#include <sys/types.h>

struct pa_buffer_attr;
struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// A playback stream of our own to the sound server (PulseAudio, or PipeWire's PulseAudio
// server), on libpulse's asynchronous API. The renderer writes each song ahead of time, so the
// server holds the sound before it is due; a new song flushes what is queued, and the stream
// is corked while nothing sounds, so an idle program costs the server nothing. When the server
// goes away the stream fails; connect(), or reopen() on the renderer's thread, makes a new one
// once it is back.
class PulseSink : public SoundSink {
public:
    // Starts libpulse's own thread, named "PulseSink"; connects nothing yet. firstBlock is the size
    // in frames of the first write of a song: the server starts playing as soon as it has that
    // much.
    PulseSink(double sampleRate, int firstBlock);
    ~PulseSink() override;
    PulseSink(const PulseSink&) = delete;
    PulseSink& operator=(const PulseSink&) = delete;

    // Connects to the sound server and opens the stream, giving up after the timeout. An empty
    // text when it worked, else the reason.
    std::string connect(std::chrono::milliseconds timeout);
    // True while the stream is open and its server answers.
    bool connected() const;
    // From now on no connection is waited for: one under way ends now, later ones fail at once.
    // For the end of the sink's life, so that closing never waits for a server.
    void giveUp();

    void restart() override;
    // Connects again, with the last connect's time limit, when the stream has gone.
    std::string reopen() override;
    // libpulse's thread, which moves the frames to the server.
    void raisePriority() override;
    bool write(const float* interleaved, int frames) override;
    long queued() const override;
    void rest() override;

private:
    class Locked;

    pa_buffer_attr bufferAttributes(double latencySeconds) const;
    std::string failure() const;
    bool ready() const; // with the loop locked
    void disconnect();  // with the loop locked

    const double rate_;
    const int firstBlock_;
    pa_threaded_mainloop* loop_ = nullptr;
    pid_t loopThread_ = 0;                        // the id of libpulse's thread, 0 when unknown
    pa_context* context_ = nullptr;               // guarded by the loop's lock
    pa_stream* stream_ = nullptr;                 // guarded by the loop's lock
    bool corked_ = true;                          // guarded by the loop's lock
    bool timedOut_ = false;                       // guarded by the loop's lock
    bool givenUp_ = false;                        // guarded by the loop's lock
    std::chrono::milliseconds connectTimeout_{0}; // the connecting thread's own

    // The renderer's own: what it wrote since the last restart, and when the first of it was
    // written, from which the frames heard by now are reckoned.
    long written_ = 0;
    std::chrono::steady_clock::time_point firstWrite_;
};
