#include "RealtimePriority.h"

#include <sched.h>
#include <sys/resource.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr const char* kitName = "org.freedesktop.RealtimeKit1";
constexpr const char* kitPath = "/org/freedesktop/RealtimeKit1";
// RealtimeKit answers in a millisecond; one that the bus has to start first takes longer.
constexpr std::uint64_t kitTimeoutMicroseconds = 1'000'000;

bool schedule(pid_t thread, int priority) {
    sched_param parameter{};
    parameter.sched_priority = priority;
    // A process started from the thread (none is) would run as an ordinary one.
    return sched_setscheduler(thread, SCHED_FIFO | SCHED_RESET_ON_FORK, &parameter) == 0;
}

bool askOwn(pid_t thread, int priority) {
    if (schedule(thread, priority)) {
        return true;
    }
    rlimit limit{};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0 || limit.rlim_cur == 0 ||
        limit.rlim_cur >= static_cast<rlim_t>(priority)) {
        return false;
    }
    return schedule(thread, static_cast<int>(limit.rlim_cur));
}

struct BusCloser {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using Bus = std::unique_ptr<sd_bus, BusCloser>;

// One of RealtimeKit's properties, of the D-Bus type given: 'i' or 'x'.
template <typename Value> bool kitProperty(sd_bus* bus, const char* name, char type, Value& value) {
    sd_bus_error error{}; // sd-bus's empty error, without its C-only initialiser macro
    const int result =
        sd_bus_get_property_trivial(bus, kitName, kitPath, kitName, name, &error, type, &value);
    sd_bus_error_free(&error);
    return result >= 0;
}

bool askRealtimeKit(pid_t thread, int priority) {
    sd_bus* opened = nullptr;
    if (sd_bus_open_system(&opened) < 0) {
        return false;
    }
    const Bus bus(opened);
    sd_bus_set_method_call_timeout(bus.get(), kitTimeoutMicroseconds);
    std::int32_t highest = 0;
    std::int64_t longestRun = 0;
    if (!kitProperty(bus.get(), "MaxRealtimePriority", 'i', highest) || highest < 1 ||
        !kitProperty(bus.get(), "RTTimeUSecMax", 'x', longestRun) || longestRun <= 0) {
        return false;
    }
    // RealtimeKit serves only a process whose realtime threads the kernel stops when one runs
    // longer than its limit without sleeping.
    rlimit run{};
    if (getrlimit(RLIMIT_RTTIME, &run) != 0) {
        return false;
    }
    const auto allowed = static_cast<rlim_t>(longestRun); // RLIM_INFINITY is above any
    if (run.rlim_cur > allowed || run.rlim_max > allowed) {
        const rlimit bounded{std::min(run.rlim_cur, allowed), std::min(run.rlim_max, allowed)};
        if (setrlimit(RLIMIT_RTTIME, &bounded) != 0) {
            return false;
        }
    }
    sd_bus_error error{};
    const int result = sd_bus_call_method(
        bus.get(), kitName, kitPath, kitName, "MakeThreadRealtime", &error, nullptr, "tu",
        static_cast<std::uint64_t>(thread),
        static_cast<std::uint32_t>(std::min(priority, static_cast<int>(highest))));
    sd_bus_error_free(&error);
    return result >= 0;
}

} // namespace

RealtimeGrant makeThreadRealtime(pid_t thread, int priority) {
    priority = std::clamp(priority, 1, 99);
    if (askOwn(thread, priority)) {
        return RealtimeGrant::ownRequest;
    }
    if (askRealtimeKit(thread, priority)) {
        return RealtimeGrant::realtimeKit;
    }
    return RealtimeGrant::none;
}
