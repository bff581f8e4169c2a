/*
 * Stands in for the RealtimeKit service on a private D-Bus. The constructor makes a temporary
 * folder and spawns dbus-daemon on a socket inside it. It then points DBUS_SYSTEM_BUS_ADDRESS
 * there and serves the RealtimeKit object from a background thread. Each MakeThreadRealtime call
 * is recorded under lock_, and requests() hands the test a copy. end() tears down whatever was set
 * up, both from the destructor and when construction fails partway.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// posix_spawn needs the environment passed explicitly. This declares the POSIX global that holds
// the current one.
extern char** environ;

// RealtimeKit as the program meets it on a desktop, on a bus of the test's own: a dbus-daemon
// on a socket in a fresh folder, named by DBUS_SYSTEM_BUS_ADDRESS while the object lives. It
// grants nothing; it keeps what it was asked, and the limit on realtime running time that the
// process had then.
class FakeRealtimeKit {
public:
    // One recorded MakeThreadRealtime call: the thread ID and priority exactly as the caller sent
    // them.
    struct Request {
        std::uint64_t thread = 0;
        std::uint32_t priority = 0;
        rlim_t runLimit = 0; // RLIMIT_RTTIME's hard limit when it was asked
    };

    // A test can check this first and skip, because without the binary the spawn fails and the
    // constructor throws.
    static bool installed() { return access(daemonPath, X_OK) == 0; }

    // highest and longestRun are only served back as the MaxRealtimePriority and RTTimeUSecMax
    // properties.
    FakeRealtimeKit(std::int32_t highest, std::int64_t longestRun)
        : highest_(highest), longestRun_(longestRun) {
        std::string pattern = (std::filesystem::temp_directory_path() / "sonabrix-bus-XXXXXX");
        // mkdtemp replaces the XXXXXX in the buffer itself, so pattern must be a mutable string
        // passed by data().
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        folder_ = pattern;
        const std::string address = "unix:path=" + (folder_ / "bus").string();
        try {
            startDaemon(address);
            // The variable is set only once the daemon is ready. It changes the whole process's
            // environment, so any system-bus connection the code under test opens from here on
            // reaches this daemon.
            setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
            serve(address);
        } catch (...) {
            // end() copes with a partial start: it joins only a joinable thread, signals only a
            // spawned daemon, and removes the folder while ignoring errors.
            end();
            throw;
        }
    }
    ~FakeRealtimeKit() { end(); }
    FakeRealtimeKit(const FakeRealtimeKit&) = delete;
    FakeRealtimeKit& operator=(const FakeRealtimeKit&) = delete;

    std::vector<Request> requests() {
        const std::lock_guard guard(lock_);
        return requests_;
    }

private:
    static constexpr const char* daemonPath = "/usr/bin/dbus-daemon";

    void end() {
        // The serving loop sees this flag within about 20 ms, because each sd_bus_wait is limited
        // to 20000 microseconds. It must be set before join or the join would never return.
        stopping_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        // The bus is closed only after the thread that uses it has joined.
        sd_bus_flush_close_unref(bus_);
        bus_ = nullptr;
        unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        if (daemon_ > 0) {
            kill(daemon_, SIGTERM);
            waitpid(daemon_, nullptr, 0);
            daemon_ = -1;
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void startDaemon(const std::string& address) {
        // The daemon prints its address to the write end once it accepts connections, so one byte
        // read from the pipe signals readiness.
        int printed[2];
        if (pipe(printed) != 0) {
            throw std::runtime_error("no pipe");
        }
        std::vector<std::string> arguments = {daemonPath, "--session", "--nofork",
                                              "--address=" + address,
                                              "--print-address=" + std::to_string(printed[1])};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // Its complaints (that a test may not raise its limit of open files) are of no interest.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawn(&daemon_, daemonPath, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its copy of the write end before reading. If the daemon dies without
        // printing, read then returns 0 instead of blocking.
        close(printed[1]);
        // It prints its address once it takes connections.
        char first = 0;
        // If posix_spawn failed, short-circuiting skips the read entirely.
        const bool ready = spawned == 0 && read(printed[0], &first, 1) == 1;
        close(printed[0]);
        if (!ready) {
            throw std::runtime_error("dbus-daemon did not start");
        }
    }

    void serve(const std::string& address) {
        // The handlers find their object through the this pointer given as userdata below, so one
        // static table can serve every instance.
        static const sd_bus_vtable vtable[] = {
            SD_BUS_VTABLE_START(0),
            SD_BUS_PROPERTY("MaxRealtimePriority", "i", highestProperty, 0,
                            SD_BUS_VTABLE_PROPERTY_CONST),
            SD_BUS_PROPERTY("RTTimeUSecMax", "x", longestRunProperty, 0,
                            SD_BUS_VTABLE_PROPERTY_CONST),
            SD_BUS_METHOD("MakeThreadRealtime", "tu", "", makeRealtime, SD_BUS_VTABLE_UNPRIVILEGED),
            SD_BUS_VTABLE_END};
        // Each step runs only if the previous one succeeded. Taking the well-known name is what
        // lets the code under test reach the object.
        if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, address.c_str()) < 0 ||
            sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0 ||
            sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/RealtimeKit1",
                                     "org.freedesktop.RealtimeKit1", vtable, this) < 0 ||
            sd_bus_request_name(bus_, "org.freedesktop.RealtimeKit1", 0) < 0) {
            throw std::runtime_error("the fake RealtimeKit could not take its name");
        }
        // A positive result from sd_bus_process loops straight back for more work. Zero or a
        // negative result waits for traffic, up to 20 ms.
        thread_ = std::thread([this] {
            while (!stopping_) {
                if (sd_bus_process(bus_, nullptr) <= 0) {
                    sd_bus_wait(bus_, 20000);
                }
            }
        });
    }

    static int highestProperty(sd_bus*, const char*, const char*, const char*,
                               sd_bus_message* reply, void* self, sd_bus_error*) {
        return sd_bus_message_append(reply, "i", static_cast<FakeRealtimeKit*>(self)->highest_);
    }
    static int longestRunProperty(sd_bus*, const char*, const char*, const char*,
                                  sd_bus_message* reply, void* self, sd_bus_error*) {
        return sd_bus_message_append(reply, "x", static_cast<FakeRealtimeKit*>(self)->longestRun_);
    }
    // Runs on the serving thread. Resource limits belong to the process, so getrlimit reads the
    // limit the test process had at the moment of the call.
    static int makeRealtime(sd_bus_message* message, void* self, sd_bus_error*) {
        Request request;
        const int read = sd_bus_message_read(message, "tu", &request.thread, &request.priority);
        if (read < 0) {
            return read;
        }
        rlimit run{};
        getrlimit(RLIMIT_RTTIME, &run);
        request.runLimit = run.rlim_max;
        auto* kit = static_cast<FakeRealtimeKit*>(self);
        {
            const std::lock_guard guard(kit->lock_);
            kit->requests_.push_back(request);
        }
        // An empty reply reports success to the caller, though nothing was granted.
        return sd_bus_reply_method_return(message, "");
    }

    const std::int32_t highest_;
    const std::int64_t longestRun_;
    std::filesystem::path folder_;
    pid_t daemon_ = -1;
    sd_bus* bus_ = nullptr;
    // Written by end() on the test's thread and read by the serving loop, hence atomic.
    std::atomic<bool> stopping_{false};
    // Guards requests_, which makeRealtime appends to on the serving thread while the test may be
    // reading it.
    std::mutex lock_;
    std::vector<Request> requests_;
    std::thread thread_;
};
