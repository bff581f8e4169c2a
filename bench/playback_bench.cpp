// The real sequencer device through a sound server: one playback cycle as the exercise window
// makes it, and the time from the play request to the first block of sound in the server's
// queue. Without a reachable sound server every benchmark reports the reason and is skipped.
#include "FluidSequencer.h"
#include "MidiPlayer.h"
#include "SonabrixException.h"

#include <benchmark/benchmark.h>

#include <atomic>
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

// A sound-server stream that notes when the first block of each song has been handed over.
class TimedSink : public SoundSink {
public:
    explicit TimedSink(PulseSink& pulse) : pulse(pulse) {}
    void restart() override { pulse.restart(); }
    bool write(const float* interleaved, int frames) override {
        const bool written = pulse.write(interleaved, frames);
        if (!firstWritten.exchange(true)) {
            firstWrite = std::chrono::steady_clock::now();
        }
        return written;
    }
    long queued() const override { return pulse.queued(); }
    void rest() override { pulse.rest(); }

    PulseSink& pulse;
    std::atomic<bool> firstWritten{false};
    std::chrono::steady_clock::time_point firstWrite;
};

// From the play request to the first block of the song in the sound server's queue: the
// renderer's thread wakes, starts the song, renders its first block and writes it.
void playToFirstBlockQueued(benchmark::State& state) {
    constexpr double rate = 44100.0;
    PulseSink pulse(rate, RenderPacing{}.firstBlock);
    const std::string why = pulse.connect(std::chrono::seconds(2));
    if (!why.empty()) {
        state.SkipWithError(("no sound server, skipped: " + why).c_str());
        return;
    }
    TimedSink sink(pulse);
    SongRenderer renderer([] { return std::make_unique<FluidEngine>(); }, sink, rate);
    renderer.setVolume(100);
    renderer.prepareProgram(trombone);
    renderer.waitUntilReady();
    const std::vector<std::uint8_t> song = readSongFile([] {
        LiveDevice& live = liveDevice();
        if (live.player) {
            live.playScale(60);
            live.device->stop();
        }
        return songFile();
    }());
    for (auto _ : state) {
        sink.firstWritten = false;
        const auto start = std::chrono::steady_clock::now();
        renderer.play(song);
        while (!sink.firstWritten) {
            std::this_thread::yield();
        }
        state.SetIterationTime(std::chrono::duration<double>(sink.firstWrite - start).count());
        // Let the next request find the renderer busy with this song, or asleep.
        std::this_thread::sleep_for(
            std::chrono::microseconds(1000 + (state.iterations() * 7919) % 30000));
    }
}
BENCHMARK(playToFirstBlockQueued)
    ->UseManualTime()
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
