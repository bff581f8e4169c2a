#pragma once

#include <linux/capability.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "SonabrixException.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

// How the kernel schedules one thread of this process, from /proc.
struct ThreadSchedule {
    pid_t id = 0;
    int policy = SCHED_OTHER;
    int priority = 0;
};

// This process's threads by name (as ps -L shows them), each with its schedule.
inline std::map<std::string, ThreadSchedule> threadSchedules() {
    std::map<std::string, ThreadSchedule> threads;
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        std::string stat;
        std::getline(std::ifstream(task.path() / "stat"), stat);
        // After the name in parentheses: fields 3 on; rt_priority is the 40th, policy the 41st.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        ThreadSchedule schedule;
        schedule.id = static_cast<pid_t>(std::stol(task.path().filename().string()));
        for (int number = 3; fields >> field && number <= 41; ++number) {
            if (number == 40) {
                schedule.priority = std::stoi(field);
            } else if (number == 41) {
                schedule.policy = std::stoi(field);
            }
        }
        threads[name] = schedule;
    }
    return threads;
}

// Whether this process may set RLIMIT_RTPRIO to limit: lowering is always allowed, raising
// needs CAP_SYS_RESOURCE, which a container may lack even for root.
inline bool mayLimitRealtime(rlim_t limit) {
    rlimit current{};
    if (getrlimit(RLIMIT_RTPRIO, &current) != 0) {
        return false;
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[2] = {};
    return current.rlim_max >= limit ||
           (syscall(SYS_capget, &header, capabilities) == 0 &&
            (capabilities[CAP_SYS_RESOURCE / 32].effective & (1U << (CAP_SYS_RESOURCE % 32))) != 0);
}

// Takes from this process, for the rest of its life, what lets a thread raise itself to realtime
// priority beyond limit: CAP_SYS_NICE, which root has, and RLIMIT_RTPRIO above limit (0 for an
// ordinary user on most desktops). Then it may do what an ordinary user may. False when that
// could not be done.
inline bool keepRealtimeWithin(rlim_t limit) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[2] = {};
    const rlimit rtprio{limit, limit};
    if (syscall(SYS_capget, &header, capabilities) != 0 || setrlimit(RLIMIT_RTPRIO, &rtprio) != 0) {
        return false;
    }
    const auto withoutNice = ~(1U << CAP_SYS_NICE);
    capabilities[0].effective &= withoutNice;
    capabilities[0].permitted &= withoutNice;
    capabilities[0].inheritable &= withoutNice;
    return syscall(SYS_capset, &header, capabilities) == 0;
}

// For a death test's statement: the rest of the test in a process that keeps realtime within
// limit, as an ordinary user's does. work gives an empty text when all went as it should, else
// what went wrong, which goes to the standard error; the process ends with status 0 or 1.
[[noreturn]] inline void runKeepingRealtimeWithin(rlim_t limit,
                                                  const std::function<std::string()>& work) {
    std::string wrong = keepRealtimeWithin(limit) ? "" : "the rights could not be dropped";
    if (wrong.empty()) {
        try {
            wrong = work();
        } catch (const std::exception& error) {
            wrong = std::string("thrown: ") + error.what();
            if (const auto* ours = dynamic_cast<const SonabrixException*>(&error)) {
                for (std::size_t line = 1; line < ours->textCount(); ++line) {
                    wrong += " / " + ours->text(line);
                }
            }
        }
    }
    std::fputs(wrong.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(wrong.empty() ? 0 : 1);
}
