#pragma once

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A PulseAudio server of the test's own, with a null sink, on a socket in a fresh folder. While
// it exists, PULSE_SERVER names it, so every client of this process connects to it. It can be
// stopped and started again on the same socket, as a user's server is restarted.
class SoundServer {
public:
    SoundServer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sonabrix-pulse-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder: " + pattern);
        }
        folder_ = pattern;
        socket_ = (folder_ / "native").string();
        setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
        start();
    }
    ~SoundServer() {
        stop();
        unsetenv("PULSE_SERVER");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    static bool installed() { return access("/usr/bin/pulseaudio", X_OK) == 0; }

    void start() {
        const std::string home = "HOME=" + folder_.string();
        const std::string runtime = "XDG_RUNTIME_DIR=" + folder_.string();
        std::vector<std::string> arguments = {
            "/usr/bin/pulseaudio",
            "-n",
            "--daemonize=no",
            "--exit-idle-time=-1",
            "--use-pid-file=no",
            "--realtime=no",
            "--high-priority=no",
            "--log-target=stderr",
            "--log-level=0",
            "--load=module-null-sink sink_name=sonabrix_test",
            "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> environment = {home, runtime, "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            throw std::runtime_error("pulseaudio could not be started");
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!answers()) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("pulseaudio did not answer on " + socket_);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    // SIGSTOP: the server still accepts connections, the kernel queues them, but it never answers
    // them, as a hung server does. resume() lets it go on.
    void freeze() { kill(pid_, SIGSTOP); }
    void resume() { kill(pid_, SIGCONT); }

    // What pactl says of the playback streams.
    std::string sinkInputs() const { return pactl("list sink-inputs"); }

private:
    bool answers() const { return !pactl("info").empty(); }

    std::string pactl(const std::string& command) const {
        const std::string line = "pactl -s unix:" + socket_ + " " + command + " 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(line.c_str(), "r"), pclose);
        std::string output;
        char buffer[4096];
        std::size_t count = 0;
        while (pipe && (count = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
            output.append(buffer, count);
        }
        return output;
    }

    std::filesystem::path folder_;
    std::string socket_;
    pid_t pid_ = -1;
};
