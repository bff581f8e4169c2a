/*
 * Tests FluidSequencer against a PulseAudio server that the fixture starts for each test, reading
 * the device's stream from pactl's output. The test thread calls load, play, stop and release,
 * while the device plays on its own thread. Failures either come back as a thrown
 * SonabrixException or, when the server is gone, go to the output-gone listener that GoneReports
 * collects. The server side changes asynchronously, so most checks poll with eventually. The tests
 * that stop, freeze or restart the server also check that play and destruction do not wait on it.
 */
#include "Eventually.h"
#include "FluidSequencer.h"
#include "OfflineRenderer.h"
#include "SonabrixException.h"
#include "SoundServer.h"
#include "ThrownBy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the device reports of plays that found the sound server gone, from its own thread.
class GoneReports {
public:
    explicit GoneReports(SequencerDevice& device) {
        // The listener runs on the device's thread, so each report is stored under lock_, and
        // waiting threads are woken.
        device.setOutputGoneListener([this](const SonabrixException& gone) {
            const std::lock_guard guard(lock_);
            reports_.push_back(gone);
            arrived_.notify_all();
        });
    }

    // False when fewer than count have come after a wait that only a hang would need.
    bool waitFor(std::size_t count) {
        std::unique_lock guard(lock_);
        // With a predicate, wait_for returns the predicate's last value, so a 30 s timeout gives
        // false unless enough reports came in.
        return arrived_.wait_for(guard, 30s, [&] { return reports_.size() >= count; });
    }
    std::size_t count() {
        const std::lock_guard guard(lock_);
        return reports_.size();
    }
    SonabrixException at(std::size_t index) {
        const std::lock_guard guard(lock_);
        // The report is copied out under the lock, because the listener may push onto the vector
        // and reallocate it at any time.
        return reports_.at(index);
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<SonabrixException> reports_;
};

FluidSetup throughTheSoundServer() {
    FluidSetup setup;
    setup.audioDrivers = {"pulseaudio"};
    return setup;
}

class FluidSequencerTest : public testing::Test {
protected:
    void SetUp() override {
        if (!SoundServer::installed()) {
            // Without the pulseaudio binary every test here is skipped. Otherwise the server made
            // below names itself in PULSE_SERVER for the whole test and is stopped only after the
            // test's local device is gone.
            GTEST_SKIP() << "pulseaudio is not installed";
        }
        server = std::make_unique<SoundServer>();
    }

    // The program's stream, as the server lists it: "" while there is none.
    std::string stream() const {
        const std::string inputs = server->sinkInputs();
        // The whole listing is returned once this program's stream appears in it; any other
        // listing counts as no stream.
        return inputs.find("application.name = \"Sonabrix\"") == std::string::npos ? "" : inputs;
    }
    // Corked means that the client has paused the stream: it exists, but nothing is fed to it.
    bool streamCorked() const { return stream().find("Corked: yes") != std::string::npos; }
    bool streamPlaying() const { return stream().find("Corked: no") != std::string::npos; }

    // One beat of key 60 at 120 beats per minute.
    const TemporaryFile song{"default.mid", chordSong(57, {60}, 100, 120)};
    std::unique_ptr<SoundServer> server;
};

TEST_F(FluidSequencerTest, PlaysThroughItsOwnStreamWhichRestsWhileNothingSounds) {
    FluidSequencer device(throughTheSoundServer());
    EXPECT_EQ(device.audioDriverName(), "pulseaudio");
    // Right after opening, the stream already exists, but it rests, since no song plays.
    ASSERT_TRUE(eventually([&] { return streamCorked(); })) << server->sinkInputs();

    device.setVolume(100);
    device.stop();
    device.load(song.path());
    device.play();
    EXPECT_TRUE(eventually([&] { return streamPlaying(); })) << server->sinkInputs();
    // The one-beat song ends, and the stream must go back to corked instead of carrying silence.
    EXPECT_TRUE(eventually([&] { return streamCorked(); })) << server->sinkInputs();
}

TEST_F(FluidSequencerTest, AServerThatWentAwayIsFoundAgainByTheNextPlay) {
    FluidSequencer device(throughTheSoundServer());
    GoneReports gone(device);
    device.load(song.path());
    ASSERT_TRUE(device.outputConnected());
    server->stop();
    // Killing the server drops the connection. outputConnected() turns false only once the device
    // notices, so it is polled.
    ASSERT_TRUE(eventually([&] { return !device.outputConnected(); }));

    // play does not throw here; the failure arrives later through the listener.
    device.play();
    ASSERT_TRUE(gone.waitFor(1));
    const SonabrixException error = gone.at(0);
    EXPECT_EQ(error.text(0), "sendCommand: The sound server can't be reached. Start PulseAudio or "
                             "PipeWire, then play again.");
    EXPECT_EQ(error.errorId(), SequencerDevice::outputUnavailableError);
    EXPECT_TRUE(error.isRecoverable());
    ASSERT_EQ(error.textCount(), 2U);
    EXPECT_EQ(error.text(1), "pulseaudio: Connection refused");
    // Every play while it is gone says so again, not only the first.
    device.play();
    ASSERT_TRUE(gone.waitFor(2));
    EXPECT_EQ(gone.at(1).errorId(), SequencerDevice::outputUnavailableError);

    // Back on the same socket, the next play reconnects, and the count stays at 2, so a working
    // play sends no report.
    server->start();
    device.stop();
    device.play();
    EXPECT_TRUE(eventually([&] { return streamPlaying(); })) << server->sinkInputs();
    EXPECT_TRUE(device.outputConnected());
    EXPECT_EQ(gone.count(), 2U);
}

TEST_F(FluidSequencerTest, PlayDoesNotWaitForAServerThatNeverAnswers) {
    FluidSequencer device(throughTheSoundServer());
    GoneReports gone(device);
    device.load(song.path());
    server->stop();
    ASSERT_TRUE(eventually([&] { return !device.outputConnected(); }));
    server->start();
    // A frozen server still accepts the connection but never answers, and the timing below relies
    // on that.
    server->freeze();

    const auto begun = std::chrono::steady_clock::now();
    device.play();
    const auto took = std::chrono::steady_clock::now() - begun;
    // Connecting may take up to 2 s; a play that waited for it would take all of that.
    EXPECT_LT(took, 500ms) << std::chrono::duration<double>(took).count() << " s";
    ASSERT_TRUE(gone.waitFor(1));
    EXPECT_EQ(gone.at(0).errorId(), SequencerDevice::outputUnavailableError);
    ASSERT_EQ(gone.at(0).textCount(), 2U);
    EXPECT_EQ(gone.at(0).text(1), "pulseaudio: The sound server did not answer in time.");

    server->resume();
    device.play();
    EXPECT_TRUE(eventually([&] { return streamPlaying(); })) << server->sinkInputs();
    // Once the server resumes, play connects, and the earlier timeout leads to no second report.
    EXPECT_EQ(gone.count(), 1U);
}

TEST_F(FluidSequencerTest, ReleasingDoesNotWaitForAServerThatNeverAnswers) {
    auto device = std::make_unique<FluidSequencer>(throughTheSoundServer());
    device->waitUntilReady();
    device->load(song.path());
    server->stop();
    ASSERT_TRUE(eventually([&] { return !device->outputConnected(); }));
    server->start();
    server->freeze();
    device->play();
    std::this_thread::sleep_for(300ms); // the renderer's thread is waiting for the server by now

    const auto begun = std::chrono::steady_clock::now();
    // Destroying the device is timed while its renderer is still blocked on the frozen server.
    device.reset();
    const auto took = std::chrono::steady_clock::now() - begun;
    // The server resumes only after the timing, so the destruction cannot have finished because
    // the server answered.
    server->resume();
    EXPECT_LT(took, 500ms) << std::chrono::duration<double>(took).count() << " s";
}

TEST_F(FluidSequencerTest, AfterTheAudioIsOffNothingPlays) {
    FluidSequencer device(throughTheSoundServer());
    device.load(song.path());
    device.disableAudio();
    device.play();
    // With the audio disabled, play must leave the stream corked; the sleep gives a wrongly
    // started stream time to show.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(streamCorked()) << server->sinkInputs();

    // release removes the stream, and every later play throws released.
    device.release();
    EXPECT_TRUE(eventually([&] { return stream().empty(); })) << server->sinkInputs();
    const SonabrixException error = thrownBy([&] { device.play(); });
    EXPECT_EQ(error.text(0), "sendCommand: The sequencer device has been released.");
    EXPECT_EQ(error.errorId(), static_cast<std::uint32_t>(SequencerError::released));
}

TEST_F(FluidSequencerTest, PlayWithNothingLoadedRaisesTheDeviceError) {
    FluidSequencer device(throughTheSoundServer());
    const SonabrixException error = thrownBy([&] { device.play(); });
    EXPECT_EQ(error.text(0), "sendCommand: No MIDI file is loaded.");
    EXPECT_EQ(error.errorId(), static_cast<std::uint32_t>(SequencerError::nothingLoaded));
}

TEST_F(FluidSequencerTest, AFileThatFailsToLoadLeavesTheEarlierSongToPlay) {
    FluidSequencer device(throughTheSoundServer());
    device.load(song.path());
    // The failed load must not replace the earlier song, so play still starts a stream.
    const SonabrixException error = thrownBy([&] { device.load(song.path() + ".missing"); });
    EXPECT_EQ(error.errorId(), static_cast<std::uint32_t>(SequencerError::unreadableFile));
    device.play();
    EXPECT_TRUE(eventually([&] { return streamPlaying(); })) << server->sinkInputs();
}

TEST_F(FluidSequencerTest, ASoundFontThatDoesNotLoadEndsThePlaysThatFollow) {
    const TemporaryFile broken("FluidR3_GM.sf2", "RIFF\4\0\0\0sfbk");
    FluidSetup setup = throughTheSoundServer();
    setup.soundFonts = {broken.path()};
    FluidSequencer device(setup);
    device.waitUntilReady();
    device.load(song.path());
    // The device opens; the broken soundfont is reported by play, and unlike the read errors it is
    // not recoverable.
    const SonabrixException error = thrownBy([&] { device.play(); });
    EXPECT_EQ(error.text(0), "sendCommand: The soundfont " + broken.path() +
                                 " could not be loaded. Reinstall the Debian package "
                                 "fluid-soundfont-gm.");
    EXPECT_EQ(error.errorId(), static_cast<std::uint32_t>(SequencerError::badSoundFont));
    EXPECT_FALSE(error.isRecoverable());
}

TEST_F(FluidSequencerTest, WithoutASoundFontItDoesNotOpen) {
    FluidSetup setup = throughTheSoundServer();
    setup.soundFonts = {"/nonexistent/sonabrix/GM.sf2"};
    const SonabrixException error = thrownBy([&] { FluidSequencer device(setup); });
    EXPECT_EQ(error.errorId(), static_cast<std::uint32_t>(SequencerError::noSoundFont));
}

struct MissingOutput {
    std::vector<std::string> drivers;
    std::vector<std::string> reasons;
};

class MissingOutputs : public testing::TestWithParam<MissingOutput> {};

TEST_P(MissingOutputs, SayToStartASoundServerAndWhyEachOutputFailed) {
    // A socket no server listens on.
    const TemporaryFile nothing("native", "");
    setenv("PULSE_SERVER", ("unix:" + nothing.path()).c_str(), 1);
    FluidSetup setup;
    setup.audioDrivers = GetParam().drivers;
    const SonabrixException error = thrownBy([&] { FluidSequencer device(setup); });
    // PULSE_SERVER is unset before the checks, so an ASSERT that returns early cannot leave it set
    // for later tests.
    unsetenv("PULSE_SERVER");

    EXPECT_EQ(error.text(0), "sendCommand: No audio output could be opened. Start a sound server "
                             "(PulseAudio or PipeWire) or check the sound card.");
    EXPECT_EQ(error.errorId(), static_cast<std::uint32_t>(SequencerError::noAudioOutput));
    EXPECT_FALSE(error.isRecoverable());
    // One text for each driver tried follows the summary, in the order the drivers were given.
    ASSERT_EQ(error.textCount(), 1 + GetParam().reasons.size());
    for (std::size_t index = 0; index < GetParam().reasons.size(); ++index) {
        // rfind with position 0 tests for a prefix. For an unknown driver only its name and the
        // colon are fixed.
        EXPECT_EQ(error.text(index + 1).rfind(GetParam().reasons[index], 0), 0U)
            << error.text(index + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, MissingOutputs,
    testing::Values(MissingOutput{{"no-such-driver"}, {"no-such-driver: "}},
                    MissingOutput{{"pulseaudio"}, {"pulseaudio: Connection refused"}},
                    MissingOutput{{"pulseaudio", "no-such-driver"},
                                  {"pulseaudio: Connection refused", "no-such-driver: "}}));

} // namespace
