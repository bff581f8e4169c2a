/*
 * Captures FluidSynth's log: panics and errors are kept as one last message under a lock, since
 * FluidSynth may log from its own threads, and everything else is dropped.
 */
#include "FluidLog.h"

#include <fluidsynth.h>

#include <mutex>
#include <utility>

namespace {

std::mutex& fluidLogLock() {
    static std::mutex lock;
    return lock;
}

std::string& lastFluidError() {
    static std::string message;
    return message;
}

void keepFluidError(int level, const char* message, void*) {
    // A newer error replaces an older one that nobody has taken yet.
    if (level <= FLUID_ERR && message != nullptr) {
        const std::lock_guard guard(fluidLogLock());
        lastFluidError() = message;
    }
}

} // namespace

void quietFluidLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
            fluid_set_log_function(level, keepFluidError, nullptr);
        }
    });
}

std::string takeFluidError() {
    const std::lock_guard guard(fluidLogLock());
    // Emptying the kept text makes the next call report only errors raised after this one.
    std::string message = std::exchange(lastFluidError(), std::string());
    return message.empty() ? "No error text is available." : message;
}
