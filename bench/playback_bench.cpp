// The real sequencer device through a sound server: one playback cycle as the exercise window
// makes it, and the time from the play request to the first note the synthesizer starts.
// Without a reachable sound server every benchmark reports the reason and is skipped.
#include "FluidSequencer.h"
#include "MidiPlayer.h"
#include "SonabrixException.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int velocity = 100;
constexpr int duration = 120;
constexpr int majorScale[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int trombone = 57;

std::string songFile() {
    return (std::filesystem::temp_directory_path() / "sonabrix-bench-default.mid").string();
}

// The device and the player around it, or the reason why there is none.
struct LiveDevice {
    FluidSequencer* device = nullptr; // owned by player
    std::unique_ptr<MidiPlayer> player;
    std::string failure;

    LiveDevice() {
        try {
            auto sequencer = std::make_unique<FluidSequencer>();
            device = sequencer.get();
            player = std::make_unique<MidiPlayer>(std::move(sequencer), songFile());
            player->setVolume(100).setInstrument(trombone);
        } catch (const SonabrixException& error) {
            failure = std::string("no audio device, skipped: ") + error.what();
        }
    }

    void playScale(int root) {
        player->startNoteTrack();
        for (const int step : majorScale) {
            if (step != 0) {
                player->addDelta(0);
            }
            player->addNote(root + step, velocity, duration);
        }
        player->writeAndPlay();
    }
};

LiveDevice& liveDevice() {
    static LiveDevice live;
    return live;
}

void waitFor(const LiveDevice& live, bool sounding) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while ((live.device->activeVoices() > 0) != sounding &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
}

// Start the note track, append a 7-note scale, write the file, stop, load and play.
void playbackCycle(benchmark::State& state) {
    LiveDevice& live = liveDevice();
    if (!live.player) {
        state.SkipWithError(live.failure.c_str());
        return;
    }
    int root = 48;
    for (auto _ : state) {
        live.playScale(root);
        root = root == 60 ? 48 : root + 1;
    }
}
BENCHMARK(playbackCycle)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Stop, load and play alone, on a file already written: the swap of the player.
void stopLoadPlay(benchmark::State& state) {
    LiveDevice& live = liveDevice();
    if (!live.player) {
        state.SkipWithError(live.failure.c_str());
        return;
    }
    live.playScale(60);
    for (auto _ : state) {
        live.device->stop();
        live.device->load(songFile());
        live.device->play();
    }
}
BENCHMARK(stopLoadPlay)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// From the play request to the first voice the synthesizer starts, on the audio thread. The
// audio period bounds it: the player only advances when the driver asks for the next block.
void playToFirstNoteOn(benchmark::State& state) {
    LiveDevice& live = liveDevice();
    if (!live.player) {
        state.SkipWithError(live.failure.c_str());
        return;
    }
    live.playScale(60);
    for (auto _ : state) {
        live.device->stop();
        live.device->load(songFile());
        waitFor(live, false);
        const auto start = std::chrono::steady_clock::now();
        live.device->play();
        waitFor(live, true);
        const auto end = std::chrono::steady_clock::now();
        if (live.device->activeVoices() == 0) {
            state.SkipWithError("no note started within a second");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Let the next request fall at an arbitrary point of the audio period.
        std::this_thread::sleep_for(
            std::chrono::microseconds(1000 + (state.iterations() * 731) % 9000));
    }
}
BENCHMARK(playToFirstNoteOn)
    ->UseManualTime()
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
