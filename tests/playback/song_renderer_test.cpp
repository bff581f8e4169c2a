/*
 * Tests SongRenderer's rendering thread against KeepingSink, a sink that records every take, write
 * size, write time and rest under one mutex. The tests wait on the sink's condition variable, and
 * the renderer's thread notifies it from each sink call. The tests cover pacing of the first and
 * later blocks, the write-ahead cap, sleeping while the queue is full, bursts, restarting on a new
 * song, dropped and unreopenable outputs, commands given before the engine exists, and an engine
 * that fails to build. Sound checks use the pitch detector on the left channel only.
 */
#include "OfflineRenderer.h"
#include "PitchDetector.h"
#include "SongRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>

namespace {

using namespace std::chrono_literals;

// Only a hang makes a test wait this long.
constexpr auto patience = 30s;

// Copies the text byte for byte; play takes the song as raw bytes.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A sink that keeps what it is given: one take per restart, the sizes of the writes and the
// rests. What it reports as queued is up to the test.
class KeepingSink : public SoundSink {
public:
    // What one take holds: the left channel of every frame written, in order, the frame count of
    // each write and the time of each write.
    struct Take {
        std::vector<float> left;
        std::vector<int> writes;
        std::vector<std::chrono::steady_clock::time_point> writtenAt;
        bool rested = false; // the output rested after this take began
    };

    // Each restart opens a new take, so writes after it never mix with the previous song.
    void restart() override {
        const std::lock_guard guard(lock);
        takes.emplace_back();
        changed.notify_all();
    }
    bool write(const float* interleaved, int frames) override {
        const std::lock_guard guard(lock);
        // Once writesLeft reaches 0 every write fails. A negative start only moves further below
        // 0, so it never reaches 0. For example, 3 lets three writes through and fails the fourth.
        if (writesLeft == 0) {
            return false;
        }
        --writesLeft;
        // Covers a write that arrives before any restart, so there is always a take to append to.
        if (takes.empty()) {
            takes.emplace_back();
        }
        // Only even indices are kept: the left channel of the stereo interleaved frames.
        for (int frame = 0; frame < frames; ++frame) {
            takes.back().left.push_back(interleaved[2 * frame]);
        }
        takes.back().writes.push_back(frames);
        takes.back().writtenAt.push_back(std::chrono::steady_clock::now());
        changed.notify_all();
        return true;
    }
    long queued() const override {
        const std::lock_guard guard(lock);
        // When heardAtOnce is set, nothing is ever reported as queued. Otherwise every frame of
        // the current take still counts as queued, so the queue never drains.
        return heardAtOnce || takes.empty() ? 0 : static_cast<long>(takes.back().left.size());
    }
    void rest() override {
        const std::lock_guard guard(lock);
        ++rests;
        if (!takes.empty()) {
            takes.back().rested = true;
        }
        changed.notify_all();
    }
    // reopen hands back the text in gone, and an empty text means the reopen succeeded. Every call
    // is counted.
    std::string reopen() override {
        const std::lock_guard guard(lock);
        ++reopens;
        return gone;
    }

    // Whether a take that began after the first takesBefore was played and then rested: the
    // output can also rest between a failure or a stop and the next song, whenever the thread
    // that asks is slow to go on. Call with the sink locked.
    bool songEndedAfter(std::size_t takesBefore) const {
        // Looks only at the last take, which must have at least one write and must have rested.
        return takes.size() > takesBefore && !takes.back().writes.empty() && takes.back().rested;
    }

    // Waits until the condition holds, with the sink locked; false after the patience ran out.
    bool waitFor(const std::function<bool()>& condition) {
        std::unique_lock guard(lock);
        // With a predicate, wait_for gives the predicate's result when patience runs out, so a
        // hang shows up as false instead of a blocked test.
        return changed.wait_for(guard, patience, condition);
    }

    // The mutex is mutable so that the const queued can lock it. Tests lock it themselves before
    // reading fields the renderer may still change.
    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<Take> takes;
    int rests = 0;
    int reopens = 0;
    std::string gone;     // why reopen fails; empty: it doesn't
    long writesLeft = -1; // below 0: no end
    bool heardAtOnce = true;
};

class SongRendererTest : public testing::Test {
protected:
    // Builds a fresh FluidEngine each time the renderer asks for one.
    SongRenderer::EngineMaker engine = [] { return std::make_unique<FluidEngine>(); };
    KeepingSink sink;
    static constexpr double rate = 44100.0;
};

TEST_F(SongRendererTest, RendersTheWholeSongWithItsTailThenLetsTheOutputRest) {
    // The checks below expect RenderPacing to make the first write 128 frames and the later ones
    // 512. The third field is the write-ahead, here a whole second.
    SongRenderer renderer(engine, sink, rate, RenderPacing{128, 512, 44100, 441});
    renderer.setVolume(100);
    renderer.play(bytesOf(chordSong(57, {60}, 100, 120)));
    ASSERT_TRUE(sink.waitFor([&] { return sink.rests == 1; }));

    ASSERT_EQ(sink.takes.size(), 1U);
    const KeepingSink::Take& take = sink.takes.front();
    // At least two writes are needed for the first-block and later-block sizes to be told apart.
    ASSERT_GE(take.writes.size(), 2U);
    EXPECT_EQ(take.writes.front(), 128);
    EXPECT_EQ(take.writes.back(), 512);
    const double seconds = static_cast<double>(take.left.size()) / rate;
    EXPECT_GT(seconds, 0.6) << "the note lasts half a second and its reverb longer";
    EXPECT_LT(seconds, 4.0);
    EXPECT_EQ(soundingKey(take.left, rate, 0.05, 0.45), 60);
}

TEST_F(SongRendererTest, ANewSongRestartsTheOutputAndNothingOfTheLastOneFollows) {
    SongRenderer renderer(engine, sink, rate, RenderPacing{128, 512, 44100, 441});
    renderer.setVolume(100);
    renderer.play(bytesOf(chordSong(57, {48, 52, 55}, 100, 2400))); // ten seconds long
    ASSERT_TRUE(
        sink.waitFor([&] { return !sink.takes.empty() && sink.takes.back().left.size() > 4410; }));
    renderer.stop();
    renderer.play(bytesOf(chordSong(57, {72}, 100, 120)));
    ASSERT_TRUE(sink.waitFor([&] { return sink.songEndedAfter(1); }));

    const KeepingSink::Take& last = sink.takes.back();
    ASSERT_GE(sink.takes.size(), 2U);
    ASSERT_FALSE(last.writes.empty());
    // The new take starts again with the short first block, so the restart resets the pacing.
    EXPECT_EQ(last.writes.front(), 128);
    EXPECT_EQ(soundingKey(last.left, rate, 0.05, 0.45), 72);
    // No tone of the stopped chord may be heard in the new take, down to a level of 1e-4.
    for (const int key : {48, 52, 55}) {
        EXPECT_LT(toneLevel(last.left, rate, 0.0, 0.45, keyFrequency(key)), 1e-4);
    }
}

TEST_F(SongRendererTest, QueuesNoMoreThanItsWriteAhead) {
    // With nothing heard, only the write-ahead cap stops the writing.
    sink.heardAtOnce = false; // nothing is ever heard: the queue only grows
    constexpr long writeAhead = 4410;
    SongRenderer renderer(engine, sink, rate, RenderPacing{128, 512, writeAhead, 441});
    renderer.play(bytesOf(chordSong(57, {60}, 100, 480)));
    ASSERT_TRUE(sink.waitFor(
        [&] { return !sink.takes.empty() && sink.takes.back().left.size() >= writeAhead; }));
    // The wait gives a renderer that ignores the cap time to overshoot it.
    std::this_thread::sleep_for(200ms);

    const std::lock_guard guard(sink.lock);
    // At most one 512-frame block may land past the cap, so the take must stay below 4410 + 512 =
    // 4922 frames.
    EXPECT_LT(sink.takes.back().left.size(), static_cast<std::size_t>(writeAhead + 512));
    // The queue never drains, so the song must not be over.
    EXPECT_EQ(sink.rests, 0);
}

// The processor time the renderer's thread has had, in clock ticks.
long rendererTicks() {
    std::error_code ignored;
    // Errors are ignored: an unreadable task directory simply yields no thread and the result -1.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name != "SongRenderer") {
            continue;
        }
        std::string stat;
        std::getline(std::ifstream(task.path() / "stat"), stat);
        // The thread name in the stat line may hold spaces or parentheses, so the fields are read
        // after the last ')'. The +2 skips ") ", which leaves field 3, the state, first.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        // From field 3 on: utime is the 14th, stime the 15th.
        for (int number = 3; fields >> field && number <= 15; ++number) {
            if (number >= 14) {
                ticks += std::stol(field);
            }
        }
        return ticks;
    }
    // A result of -1 means no thread of that name was found.
    return -1;
}

TEST_F(SongRendererTest, SleepsWhileTheSinkIsFarEnoughAhead) {
    sink.heardAtOnce = false; // nothing is ever heard: the queue stays full
    constexpr long writeAhead = 4410;
    SongRenderer renderer(engine, sink, rate, RenderPacing{128, 512, writeAhead, 441});
    renderer.play(bytesOf(chordSong(57, {60}, 100, 2400)));
    ASSERT_TRUE(sink.waitFor(
        [&] { return !sink.takes.empty() && sink.takes.back().left.size() >= writeAhead; }));
    // Ticks are read only once the queue is full, so any further time comes from sleeping or
    // spinning.
    const long before = rendererTicks();
    ASSERT_GE(before, 0);
    std::this_thread::sleep_for(500ms);
    // A thread that spun would have had all of the half second, 50 ticks.
    EXPECT_LT(rendererTicks() - before, 10);
}

TEST_F(SongRendererTest, RendersInBurstsWithASleepBetween) {
    constexpr long burst = 2048;
    // The fifth pacing field is the burst: how many frames are rendered before the sleep.
    SongRenderer renderer(engine, sink, rate, RenderPacing{128, 512, 44100, 441, burst});
    renderer.play(bytesOf(chordSong(57, {60}, 100, 480))); // two seconds, heard at once
    ASSERT_TRUE(sink.waitFor([&] { return sink.rests == 1; }));

    // The sleep between bursts is a millisecond; rendering a block takes far less.
    const auto& times = sink.takes.back().writtenAt;
    // A run counts writes that came less than 900 µs apart, and a longer gap starts a new run.
    std::size_t run = 1;
    std::size_t longest = 1;
    for (std::size_t index = 1; index < times.size(); ++index) {
        run = times[index] - times[index - 1] >= 900us ? 1 : run + 1;
        longest = std::max(longest, run);
    }
    EXPECT_GT(times.size(), 100U);
    // A burst of 2048 frames fills 2048 / 512 = 4 blocks, plus one more allowed, so no run may
    // exceed 5 writes.
    EXPECT_LE(longest, 1 + burst / 512) << "blocks written without a sleep";
}

TEST_F(SongRendererTest, AnOutputThatWentAwayEndsTheSongAndTheNextOneTriesAgain) {
    // The fourth write fails, and that failure must end the song with a rest after three writes.
    sink.writesLeft = 3;
    SongRenderer renderer(engine, sink, rate, RenderPacing{128, 512, 44100, 441});
    renderer.play(bytesOf(chordSong(57, {60}, 100, 480)));
    ASSERT_TRUE(sink.waitFor([&] { return sink.rests == 1; }));
    EXPECT_EQ(sink.takes.back().writes.size(), 3U);

    {
        // The renderer's thread reads writesLeft in write, so it is changed only under the lock.
        const std::lock_guard guard(sink.lock);
        sink.writesLeft = -1;
    }
    renderer.play(bytesOf(chordSong(57, {64}, 100, 120)));
    // The next song must play through to a second rest, so the failed write did not leave the
    // renderer stuck.
    ASSERT_TRUE(sink.waitFor([&] { return sink.rests == 2; }));
    EXPECT_EQ(soundingKey(sink.takes.back().left, rate, 0.05, 0.45), 64);
}

TEST_F(SongRendererTest, ASongWhoseOutputCannotBeReopenedIsDroppedAndTheReasonReported) {
    sink.gone = "Connection refused";
    std::vector<std::string> reasons;
    std::size_t takesBefore = 0;
    // The reason is recorded under the sink's lock and waiters are notified, so waitFor can watch
    // reasons like any sink field.
    SongRenderer renderer(engine, sink, rate, RenderPacing{128, 512, 44100, 441},
                          [&](const std::string& why) {
                              const std::lock_guard guard(sink.lock);
                              reasons.push_back(why);
                              sink.changed.notify_all();
                          });
    renderer.play(bytesOf(chordSong(57, {60}, 100, 120)));
    ASSERT_TRUE(sink.waitFor([&] { return reasons.size() == 1; }));
    renderer.stop(); // a stop opens nothing
    renderer.play(bytesOf(chordSong(57, {60}, 100, 120)));
    ASSERT_TRUE(sink.waitFor([&] { return reasons.size() == 2; }));
    {
        const std::lock_guard guard(sink.lock);
        EXPECT_EQ(reasons, std::vector<std::string>(2, "Connection refused"));
        // Two plays give two reopens and the stop gives none. No take received a write.
        EXPECT_EQ(sink.reopens, 2);
        for (const KeepingSink::Take& take : sink.takes) {
            EXPECT_TRUE(take.writes.empty());
        }
        sink.gone.clear();
        // Takes made during the failures are counted, so the wait below looks only at the song
        // that follows.
        takesBefore = sink.takes.size();
    }

    renderer.play(bytesOf(chordSong(57, {64}, 100, 120)));
    ASSERT_TRUE(sink.waitFor([&] { return sink.songEndedAfter(takesBefore); }));
    EXPECT_EQ(soundingKey(sink.takes.back().left, rate, 0.05, 0.45), 64);
    // A successful play reports no new reason.
    EXPECT_EQ(reasons.size(), 2U);
}

TEST_F(SongRendererTest, WhatIsAskedBeforeTheEngineIsReadyIsDoneOnceItIs) {
    std::mutex gate;
    // The gate is held before the renderer exists, so the engine maker blocks and every call below
    // reaches a renderer that has no engine yet.
    std::unique_lock closed(gate);
    const auto slowEngine = [&gate] {
        const std::lock_guard opened(gate);
        return std::make_unique<FluidEngine>();
    };
    SongRenderer renderer(slowEngine, sink, rate, RenderPacing{128, 512, 44100, 441});
    renderer.setVolume(0);
    renderer.play(bytesOf(chordSong(57, {60}, 100, 120)));
    // An engine still being built is not a failure.
    EXPECT_FALSE(renderer.failure());
    closed.unlock();
    renderer.waitUntilReady();
    ASSERT_TRUE(sink.waitFor([&] { return sink.rests == 1; }));

    ASSERT_EQ(sink.takes.size(), 1U);
    // 22050 frames is half a second: the song was rendered in full.
    EXPECT_GT(sink.takes.back().left.size(), 22050U) << "the song was played";
    const auto [quietest, loudest] =
        std::minmax_element(sink.takes.back().left.begin(), sink.takes.back().left.end());
    // Every sample stays below 1e-5, so the volume given before the engine existed took effect.
    EXPECT_LT(std::max(-*quietest, *loudest), 1e-5F)
        << "at the volume set before the engine was ready";
}

TEST_F(SongRendererTest, AnEngineThatCannotBeBuiltIsReportedAndNothingIsPlayed) {
    const auto brokenEngine = []() -> std::unique_ptr<FluidEngine> {
        throw SonabrixException("sendCommand: no engine for this test.", 2, false);
    };
    SongRenderer renderer(brokenEngine, sink, rate, RenderPacing{128, 512, 44100, 441});
    renderer.play(bytesOf(chordSong(57, {60}, 100, 120)));
    renderer.waitUntilReady();
    // The exception thrown by the engine maker is kept and handed back through failure.
    const std::optional<SonabrixException> failure = renderer.failure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(std::string(failure->what()), "sendCommand: no engine for this test.");
    // Commands after a failed build must not render anything; the sleep gives the renderer's
    // thread time to try.
    renderer.prepareProgram(57);
    std::this_thread::sleep_for(100ms);
    const std::lock_guard guard(sink.lock);
    EXPECT_TRUE(sink.takes.empty());
}

} // namespace
