#pragma once

#include <sys/types.h>

// Realtime scheduling for the sound threads, the way audio programs on Linux get it, where the
// user may have it: first the thread's own request (SCHED_FIFO, within RLIMIT_RTPRIO, which root
// passes anyway), else RealtimeKit on the system bus, as PulseAudio and PipeWire clients get it on
// a desktop. Where neither is allowed the thread runs on as it was, and nothing is said: the
// sound is the same, it only copes less well with a busy machine.

// How the calling thread came to run at realtime priority, if it did.
enum class RealtimeGrant { none, ownRequest, realtimeKit };

// The thread that carries the frames to the sound server comes before the renderer that makes
// them; both come before every ordinary thread. FluidSynth's own drivers take 60 as well.
inline constexpr int carrierPriority = 60;
inline constexpr int rendererPriority = carrierPriority - 1;

// Asks realtime priority (1 to 99) for a thread of this process (its id as gettid() gives it),
// lowered to what RLIMIT_RTPRIO or RealtimeKit allows. A realtime thread must sleep between
// bursts of work: when RealtimeKit grants it, the kernel kills the process if one of its
// realtime threads runs longer than RLIMIT_RTTIME (some 200 ms) without sleeping.
RealtimeGrant makeThreadRealtime(pid_t thread, int priority);
