/*
 * Tests whether the program's threads get realtime scheduling, and where it comes from. A thread
 * may raise itself when the user's RLIMIT_RTPRIO or root allows it, or ask RealtimeKit over the
 * system bus, or stay ordinary. makeThreadRealtime is called on a thread of its own, and the
 * policy and priority it ends up with are read back. Cases that depend on the rtprio limit run as
 * death tests inside runKeepingRealtimeWithin, because the limit must be lowered for the whole
 * process. Those cases collect every mismatch in a string that they return. The last three tests
 * play a real note through a private PulseAudio server and check how each named thread is
 * scheduled.
 */
#include "Eventually.h"
#include "FakeRealtimeKit.h"
#include "FluidSequencer.h"
#include "OfflineRenderer.h"
#include "RealtimePriority.h"
#include "RealtimeRights.h"
#include "SoundServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The death tests below run the rest of their test in a process of its own, started afresh:
// libpulse refuses to work in a process forked from one that used it.
void inFreshProcesses() {
    // GTEST_FLAG_SET changes a global flag, so the style stays set for every later death test in
    // this binary. The threadsafe style re-executes the binary for the death test instead of only
    // forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

// A bus address where nothing listens: the tests don't meet a RealtimeKit of the machine's own.
constexpr const char* noBus = "unix:path=/nonexistent/sonabrix/system_bus_socket";

// Whether this process may raise a thread itself: root may, and so may a user with an rtprio
// limit.
bool mayRaiseThreads() {
    // The probe runs on a thread of its own, so a successful raise dies with that thread and the
    // test's main thread stays SCHED_OTHER.
    bool raised = false;
    std::thread probe([&raised] {
        sched_param parameter{};
        parameter.sched_priority = 1;
        // With pid 0, sched_setscheduler acts on the calling thread, which here is the probe.
        raised = sched_setscheduler(0, SCHED_FIFO, &parameter) == 0;
    });
    probe.join();
    return raised;
}

// The priority that a request for wanted gets when the thread may ask itself.
int ownPriority(int wanted) {
    // The limit is zero-initialised, so if getrlimit fails the result falls back to a limit of 0.
    rlimit limit{};
    getrlimit(RLIMIT_RTPRIO, &limit);
    const bool root = geteuid() == 0;
    // Root gets what it asks for; anyone else is held to the soft limit. For example, with wanted
    // 60 a limit of 10 gives 10, and a limit of 95 gives 60.
    return root || limit.rlim_cur >= static_cast<rlim_t>(wanted) ? wanted
                                                                 : static_cast<int>(limit.rlim_cur);
}

std::string describe(const ThreadSchedule& schedule) {
    return "policy " + std::to_string(schedule.policy) + " priority " +
           std::to_string(schedule.priority);
}

// What a thread asking for 60 got, and how it runs afterwards.
struct Outcome {
    // The -1 and none defaults stay in place if the asking thread never reaches its reads.
    RealtimeGrant grant = RealtimeGrant::none;
    int policy = -1;
    int priority = -1;
    pid_t thread = 0;
};

Outcome askFromAThread() {
    Outcome outcome;
    // Asks from a fresh thread and reads the schedule back inside that thread, since with 0
    // sched_getscheduler and sched_getparam report on the caller. The thread id is kept so
    // RealtimeKit requests can be matched to it.
    std::thread asking([&outcome] {
        outcome.thread = gettid();
        outcome.grant = makeThreadRealtime(gettid(), 60);
        outcome.policy = sched_getscheduler(0);
        sched_param parameter{};
        sched_getparam(0, &parameter);
        outcome.priority = parameter.sched_priority;
    });
    asking.join();
    return outcome;
}

TEST(RealtimePriority, AThreadThatMayRaiseItselfRunsInFifoOrderAndNotItsChildren) {
    if (!mayRaiseThreads()) {
        GTEST_SKIP() << "this user may not raise a thread's priority";
    }
    // The bus points nowhere, so any request to RealtimeKit fails and only a raise the thread
    // makes itself can succeed.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", noBus, 1);
    const Outcome outcome = askFromAThread();
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    EXPECT_EQ(outcome.grant, RealtimeGrant::ownRequest);
    // SCHED_RESET_ON_FORK must be part of the policy. It puts the children of the thread back to
    // an ordinary schedule.
    EXPECT_EQ(outcome.policy, SCHED_FIFO | SCHED_RESET_ON_FORK);
    EXPECT_EQ(outcome.priority, ownPriority(60));
}

// One user situation and what it must produce. kitAskedFor empty means RealtimeKit must not be
// asked at all; otherwise exactly one request at that priority is expected. The policy is compared
// without the reset-on-fork flag.
struct Rights {
    const char* user;
    rlim_t rtprioLimit;
    bool realtimeKit;
    RealtimeGrant grant;
    int policy;
    int priority;
    std::optional<std::uint32_t> kitAskedFor;
};

class UserRights : public testing::TestWithParam<Rights> {};

TEST_P(UserRights, GiveTheThreadWhatTheUserMayHave) {
    const Rights& rights = GetParam();
    if (rights.realtimeKit && !FakeRealtimeKit::installed()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    // mayLimitRealtime decides whether this process can run with the wanted RLIMIT_RTPRIO; the
    // case is skipped when it can't.
    if (!mayLimitRealtime(rights.rtprioLimit)) {
        GTEST_SKIP() << "RLIMIT_RTPRIO can't be raised to " << rights.rtprioLimit << " here";
    }
    inFreshProcesses();
    // The child reports only through its exit, so each check adds to a text instead of asserting,
    // and the test passes only on exit code 0.
    EXPECT_EXIT(
        runKeepingRealtimeWithin(
            rights.rtprioLimit,
            [&rights] {
                std::optional<FakeRealtimeKit> kit;
                if (rights.realtimeKit) {
                    // The fake kit is started with the priority 20 and run limit 200000 that the
                    // checks below expect in its single request.
                    kit.emplace(20, 200000);
                } else {
                    setenv("DBUS_SYSTEM_BUS_ADDRESS", noBus, 1);
                }
                const Outcome outcome = askFromAThread();
                std::string wrong;
                if (outcome.grant != rights.grant) {
                    wrong += "grant " + std::to_string(static_cast<int>(outcome.grant)) + "; ";
                }
                // The flag is masked off so the table can list plain policies: SCHED_FIFO |
                // SCHED_RESET_ON_FORK compares equal to SCHED_FIFO.
                if ((outcome.policy & ~SCHED_RESET_ON_FORK) != rights.policy ||
                    outcome.priority != rights.priority) {
                    wrong += "policy " + std::to_string(outcome.policy) + " priority " +
                             std::to_string(outcome.priority) + "; ";
                }
                // Without a kit there is nothing to ask, so an empty list stands in and must stay
                // empty.
                const auto asked = kit ? kit->requests() : std::vector<FakeRealtimeKit::Request>{};
                if (!rights.kitAskedFor) {
                    if (!asked.empty()) {
                        wrong += "RealtimeKit was asked; ";
                    }
                } else if (asked.size() != 1 ||
                           asked[0].thread != static_cast<std::uint64_t>(outcome.thread) ||
                           asked[0].priority != *rights.kitAskedFor ||
                           asked[0].runLimit != 200000) {
                    wrong += "RealtimeKit was asked " + std::to_string(asked.size()) + " times";
                    for (const auto& request : asked) {
                        wrong += ", for thread " + std::to_string(request.thread) + " of " +
                                 std::to_string(outcome.thread) + " at " +
                                 std::to_string(request.priority) + " with a run limit of " +
                                 std::to_string(request.runLimit);
                    }
                }
                return wrong;
            }),
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Users, UserRights,
    testing::Values(
        // Most desktops: RealtimeKit grants at most 20, and only with RLIMIT_RTTIME bounded.
        Rights{"ordinary", 0, true, RealtimeGrant::realtimeKit, SCHED_OTHER, 0, 20},
        Rights{"ordinary without RealtimeKit", 0, false, RealtimeGrant::none, SCHED_OTHER, 0,
               std::nullopt},
        // "@audio - rtprio 10" in /etc/security/limits.d: the thread asks itself, within it.
        Rights{"in the audio group", 10, true, RealtimeGrant::ownRequest, SCHED_FIFO, 10,
               std::nullopt},
        Rights{"in the audio group without RealtimeKit", 95, false, RealtimeGrant::ownRequest,
               SCHED_FIFO, 60, std::nullopt}),
    [](const testing::TestParamInfo<Rights>& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so everything
        // else is dropped: "in the audio group" becomes "intheaudiogroup".
        std::string name;
        for (const char* letter = info.param.user; *letter != '\0'; ++letter) {
            if (std::isalnum(static_cast<unsigned char>(*letter)) != 0) {
                name += *letter;
            }
        }
        return name;
    });

// The program's two sound threads, by the names ps -L shows.
constexpr const char* rendererThread = "SongRenderer";
constexpr const char* carrierThread = "PulseSink";

// The device playing through a sound server of the test's own. Death tests make both within
// their statement, so that they end with it.
class SoundThreads : public testing::Test {
protected:
    // Every test of this fixture needs a pulseaudio binary to start its own server.
    void SetUp() override {
        if (!SoundServer::installed()) {
            GTEST_SKIP() << "pulseaudio is not installed";
        }
    }

    static FluidSetup throughTheSoundServer() {
        FluidSetup setup;
        // Only the pulseaudio driver is offered, so the sequencer plays through the test's server.
        setup.audioDrivers = {"pulseaudio"};
        return setup;
    }

    // Plays one beat of key 60; empty when the stream played and then rested, as it always does.
    static std::string playOnce(FluidSequencer& device, const SoundServer& server) {
        // Keeps the sink-input listing only while it shows the program's stream. Otherwise it
        // gives an empty text, so the "Corked" searches fail until the stream exists.
        const auto stream = [&server] {
            const std::string inputs = server.sinkInputs();
            return inputs.find("application.name = \"Sonabrix\"") == std::string::npos ? ""
                                                                                       : inputs;
        };
        const TemporaryFile song{"default.mid", chordSong(57, {60}, 100, 120)};
        device.load(song.path());
        device.play();
        // The uncorked state must be seen before the corked one; otherwise a stream that was
        // corked from the start would pass as one that played.
        if (!eventually([&] { return stream().find("Corked: no") != std::string::npos; })) {
            return "the stream never played; ";
        }
        if (!eventually([&] { return stream().find("Corked: yes") != std::string::npos; })) {
            return "the stream never rested; ";
        }
        return "";
    }
};

TEST_F(SoundThreads, RunAtRealtimePriorityWhereTheUserMay) {
    if (!mayRaiseThreads()) {
        GTEST_SKIP() << "this user may not raise a thread's priority";
    }
    // The bus is unusable, so each raise must come from the thread itself.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", noBus, 1);
    const SoundServer server;
    FluidSequencer device(throughTheSoundServer());
    EXPECT_EQ(playOnce(device, server), "");
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");

    const auto threads = threadSchedules();
    // Each sound thread must appear exactly once under its name before its schedule is read.
    ASSERT_EQ(threads.count(rendererThread), 1U);
    ASSERT_EQ(threads.count(carrierThread), 1U);
    EXPECT_EQ(threads.at(rendererThread).policy, SCHED_FIFO);
    // Each thread's expected priority is what it asked for, cut to the rtprio limit unless the
    // process runs as root.
    EXPECT_EQ(threads.at(rendererThread).priority, ownPriority(rendererPriority));
    EXPECT_EQ(threads.at(carrierThread).policy, SCHED_FIFO);
    EXPECT_EQ(threads.at(carrierThread).priority, ownPriority(carrierPriority));
    // Any thread other than the two sound threads must stay ordinary.
    for (const auto& [name, schedule] : threads) {
        if (name != rendererThread && name != carrierThread) {
            EXPECT_EQ(schedule.policy, SCHED_OTHER) << name;
        }
    }
}

TEST_F(SoundThreads, StayOrdinaryWhereTheUserMayNotAndPlayAsBefore) {
    inFreshProcesses();
    // The rtprio limit is 0 and the bus is unreachable, so no thread can be raised. The note must
    // still play and rest, and every thread must stay SCHED_OTHER.
    EXPECT_EXIT(runKeepingRealtimeWithin(
                    0,
                    [] {
                        setenv("DBUS_SYSTEM_BUS_ADDRESS", noBus, 1);
                        const SoundServer server;
                        FluidSequencer device(throughTheSoundServer());
                        std::string wrong = playOnce(device, server);
                        for (const auto& [name, schedule] : threadSchedules()) {
                            if (schedule.policy != SCHED_OTHER) {
                                wrong += name + " runs at " + describe(schedule) + "; ";
                            }
                        }
                        return wrong;
                    }),
                testing::ExitedWithCode(0), "");
}

TEST_F(SoundThreads, AreRaisedByRealtimeKitWhereTheUserMayNotRaiseThem) {
    if (!FakeRealtimeKit::installed()) {
        GTEST_SKIP() << "dbus-daemon is not installed";
    }
    inFreshProcesses();
    // The rtprio limit is 0, so both sound threads must obtain realtime through the fake kit.
    EXPECT_EXIT(
        runKeepingRealtimeWithin(
            0,
            [] {
                const SoundServer server;
                FakeRealtimeKit kit(20, 200000);
                FluidSequencer device(throughTheSoundServer());
                std::string wrong = playOnce(device, server);
                const auto threads = threadSchedules();
                const auto asked = kit.requests();
                // Each sound thread is looked up by name, and the kit must hold a request for that
                // thread's id at 20 with a run limit of 200000.
                for (const char* name : {rendererThread, carrierThread}) {
                    const auto thread = threads.find(name);
                    const bool found =
                        thread != threads.end() &&
                        std::any_of(asked.begin(), asked.end(),
                                    [&](const FakeRealtimeKit::Request& request) {
                                        return request.thread ==
                                                   static_cast<std::uint64_t>(thread->second.id) &&
                                               request.priority == 20 && request.runLimit == 200000;
                                    });
                    if (!found) {
                        wrong += std::string("RealtimeKit was not asked for ") + name + "; ";
                    }
                }
                // Exactly two requests means no other thread asked the kit.
                if (asked.size() != 2) {
                    wrong += "RealtimeKit was asked " + std::to_string(asked.size()) + " times; ";
                }
                return wrong;
            }),
        testing::ExitedWithCode(0), "");
}

} // namespace
