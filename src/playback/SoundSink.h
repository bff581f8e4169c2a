#pragma once

#include <string>

// Where rendered sound goes: two interleaved float channels at the engine's rate. The song
// renderer is the only one that writes, on its own thread.
class SoundSink {
public:
    virtual ~SoundSink() = default;

    // Forgets whatever is queued and not yet heard: the next frames written are heard next,
    // and at once.
    virtual void restart() = 0;
    // Queues frames behind those written before. False when the output has gone away; the
    // frames are lost then.
    virtual bool write(const float* interleaved, int frames) = 0;
    // Frames queued and not yet heard, as near as the sink can tell.
    virtual long queued() const = 0;
    // Opens the output again if it has gone away (a sound server that stopped): empty when it is
    // open, else why it could not be opened. May wait for the output as long as its own limit.
    virtual std::string reopen() { return {}; }
    // Raises the sink's own thread, the one that carries the frames to the output, to realtime
    // priority where the user may. Called once, on the renderer's thread.
    virtual void raisePriority() {}
    // Nothing more follows for now: the output may go to sleep. The next write wakes it.
    virtual void rest() = 0;
};
