/*
 * Tests MidiPlayer against a RecordingSequencer that logs each device call into a shared
 * SequencerLog and keeps the bytes of each file it loads. A test builds a song with
 * setMicrosecondsPerQuarter, startNoteTrack and the addNote, addDelta, addChord and addTwoNotes
 * calls. writeAndPlay then writes default.mid into the current directory and asks the device to
 * stop, load and play it, in that order. The expected file is set out once in twoNoteQuestionFile,
 * and bytes are compared as hex text. Further tests cover clamping of instrument, volume and
 * tempo, file openers that fail, device calls that fail, and shutdown and destruction.
 */
#include "ByteStrings.h"
#include "MidiPlayer.h"
#include "RecordingSequencer.h"
#include "SonabrixException.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A melodic interval from key 60 up to 64 at 120 beats per minute, program 57, velocity 100,
// duration 120 ticks: the whole file, row by row.
const std::array<unsigned char, 94> twoNoteQuestionFile = {
    0x4D, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x02, 0x00, 0x78, // header
    0x4D, 0x54, 0x72, 0x6B, 0x00, 0x00, 0x00, 0x19,             // tempo track
    0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,             // 4/4
    0x00, 0xFF, 0x59, 0x02, 0x00, 0x00,                         // C major
    0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x0C,                   // 499980
    0x00, 0xFF, 0x2F, 0x00,                                     // end
    0x4D, 0x54, 0x72, 0x6B, 0x00, 0x00, 0x00, 0x27,             // note track
    0x00, 0xFF, 0x21, 0x01, 0x00,                               // port 0
    0x00, 0xFF, 0x03, 0x06, 0x54, 0x2D, 0x42, 0x6F, 0x6E, 0x65, // "T-Bone"
    0x00, 0xC0, 0x39,                                           // program 57
    0x00, 0xB0, 0x07, 0x7F,                                     // volume 127
    0x00, 0x90, 0x3C, 0x64,                                     // 60 on
    0x78, 0x3C, 0x00,                                           // 60 off
    0x00, 0x40, 0x64,                                           // 64 on
    0x78, 0x40, 0x00,                                           // 64 off
    0x00, 0xFF, 0x2F, 0x00,                                     // end
};

// Copies the table into a string so it can be compared with file and log bytes through hexOf.
std::string twoNoteQuestion() {
    return std::string(twoNoteQuestionFile.begin(), twoNoteQuestionFile.end());
}

// Reads the whole file as raw bytes; a file that can't be opened gives an empty string.
std::string fileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds exactly twoNoteQuestionFile. addDelta(0) puts no gap between the end of 60 and the start
// of 64, which is the 00 before 40 64 in the table.
void playTwoNoteQuestion(MidiPlayer& player) {
    player.setMicrosecondsPerQuarter(499980)
        .startNoteTrack()
        .addNote(60, 100, 120)
        .addDelta(0)
        .addNote(64, 100, 120)
        .writeAndPlay();
}

// Each test runs in a fresh directory of its own, so "default.mid" is written where it would be
// in the program: the current directory.
class MidiPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDirectory = std::filesystem::current_path();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test names keep the directories of different runs and different
        // tests apart.
        std::string leaf = std::string("sonabrix-player-") + std::to_string(::getpid()) + "-" +
                           test->test_suite_name() + "-" + test->name();
        // Parameterized tests have names such as "MidiPlayer/MidiPlayerUnwritableFileTest" and
        // "TheEarlierFileIsPlayedWithoutError/NoStream". Their '/' would otherwise make nested
        // paths.
        std::replace(leaf.begin(), leaf.end(), '/', '_');
        directory = std::filesystem::temp_directory_path() / leaf;
        // Clears anything left under this name by an earlier run before the test starts.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
    }

    void TearDown() override {
        // Leaves the directory before removing it, since it is still the current directory.
        std::filesystem::current_path(previousDirectory);
        std::filesystem::remove_all(directory);
    }

    // A new player has only made its first instrument ready; the tests start from there.
    std::unique_ptr<MidiPlayer> makePlayer() {
        // The sequencer gets its own copy of the log pointer. The test can still read the log
        // after the player and its sequencer are gone.
        auto player = std::make_unique<MidiPlayer>(std::make_unique<RecordingSequencer>(log));
        // Construction prepares program 57 on the device. Clearing the log makes each test's
        // expected calls start from nothing.
        EXPECT_EQ(log->calls, (Calls{"program 57"}));
        log->calls.clear();
        return player;
    }

    std::shared_ptr<SequencerLog> log = std::make_shared<SequencerLog>();
    std::filesystem::path previousDirectory;
    std::filesystem::path directory;
};

TEST_F(MidiPlayerTest, ConstructionBuildsTheSongAndPlaysNothing) {
    const auto player = makePlayer();
    EXPECT_EQ(player->fileName(), "default.mid");
    EXPECT_EQ(hexOf(player->tempoTrack().bytes()),
              "00 FF 58 04 04 02 18 08 00 FF 59 02 00 00 00 FF 51 03 15 16 05");
    // The note track already ends in 00 90, a note-on status, so the notes added later follow with
    // running status and no status byte of their own.
    EXPECT_EQ(hexOf(player->noteTrack().bytes()),
              "00 FF 21 01 00 00 FF 03 06 54 2D 42 6F 6E 65 00 C0 39 00 B0 07 7F 00 90");
    EXPECT_TRUE(log->calls.empty()); // nothing played
    EXPECT_FALSE(std::filesystem::exists("default.mid"));
}

TEST_F(MidiPlayerTest, ATwoNoteQuestionWritesAndPlaysThe94Bytes) {
    const auto player = makePlayer();
    playTwoNoteQuestion(*player);
    EXPECT_EQ(log->calls, (Calls{"stop", "load default.mid", "play"}));
    ASSERT_EQ(log->loadedFiles.size(), 1u);
    EXPECT_EQ(hexOf(log->loadedFiles[0]), hexOf(twoNoteQuestion()));
    EXPECT_EQ(hexOf(fileBytes("default.mid")), hexOf(twoNoteQuestion()));
    // 35 bytes are the 24 shown above plus 11 for the two notes. With the 59 bytes of header,
    // tempo chunk, note chunk header and end event, that gives 94.
    EXPECT_EQ(player->noteTrack().bytes().size(), 35u);
}

TEST_F(MidiPlayerTest, TheFileIsClosedBeforeTheDeviceIsStopped) {
    // A file stream that notes in the device's log when it is closed.
    class LoggedFile : public std::ofstream {
    public:
        LoggedFile(const std::string& name, std::shared_ptr<SequencerLog> log)
            : std::ofstream(name, std::ios::binary | std::ios::trunc), log_(std::move(log)) {}
        ~LoggedFile() override {
            // Closing here, before logging, records "close" only once the stream has been flushed
            // and closed. The player's dropping of the stream then shows in the log at that point.
            close();
            log_->calls.push_back("close");
        }

    private:
        std::shared_ptr<SequencerLog> log_;
    };
    const auto player = makePlayer();
    player->setFileOpener([this](const std::string& name) -> std::unique_ptr<std::ostream> {
        log->calls.push_back("open " + name);
        return std::make_unique<LoggedFile>(name, log);
    });
    playTwoNoteQuestion(*player);
    // The close comes before the stop, so the device only ever loads a complete file.
    EXPECT_EQ(log->calls, (Calls{"open default.mid", "close", "stop", "load default.mid", "play"}));
    ASSERT_EQ(log->loadedFiles.size(), 1u);
    EXPECT_EQ(hexOf(log->loadedFiles[0]), hexOf(twoNoteQuestion()));
}

TEST_F(MidiPlayerTest, HeaderChunk) {
    const auto player = makePlayer();
    std::ostringstream out;
    player->writeHeader(out);
    EXPECT_EQ(hexOf(out.str()), "4D 54 68 64 00 00 00 06 00 01 00 02 00 78");
}

TEST_F(MidiPlayerTest, TheSameQuestionPlayedAgainGivesTheSameBytes) {
    const auto player = makePlayer();
    playTwoNoteQuestion(*player);
    // Playing twice gives identical bytes, so nothing of the first song stays in the tracks.
    playTwoNoteQuestion(*player);
    EXPECT_EQ(log->calls,
              (Calls{"stop", "load default.mid", "play", "stop", "load default.mid", "play"}));
    ASSERT_EQ(log->loadedFiles.size(), 2u);
    EXPECT_EQ(hexOf(log->loadedFiles[1]), hexOf(twoNoteQuestion()));
}

TEST_F(MidiPlayerTest, AShortSongAfterALongOneLeavesNothingBehind) {
    const auto player = makePlayer();
    player->startNoteTrack();
    // 25 keys from 48 to 72, with an addDelta(0) between each pair, so 24 deltas.
    for (int key = 48; key <= 72; ++key) {
        player->addNote(key, 100, 120);
        if (key < 72) {
            player->addDelta(0);
        }
    }
    player->writeAndPlay();
    ASSERT_EQ(log->loadedFiles.size(), 1u);
    // 59 fixed bytes, the 24-byte start of the note track, 5 bytes per note (key and velocity,
    // then delta, key and 0) and one 00 per delta: 232.
    EXPECT_EQ(log->loadedFiles[0].size(), 59u + 24u + 25u * 5u + 24u);
    playTwoNoteQuestion(*player);
    ASSERT_EQ(log->loadedFiles.size(), 2u);
    // The short song after the long one matches the 94 bytes, so the file is cut to its new
    // length.
    EXPECT_EQ(hexOf(log->loadedFiles[1]), hexOf(twoNoteQuestion()));
}

TEST_F(MidiPlayerTest, OnlyTheLastTempoSetIsInTheFile) {
    const auto player = makePlayer();
    player->setMicrosecondsPerQuarter(1000000).setMicrosecondsPerQuarter(250000);
    playTwoNoteQuestion(*player); // sets 499980 last
    // The tempo track stays 21 bytes, so each setMicrosecondsPerQuarter replaces the tempo event
    // instead of adding one.
    EXPECT_EQ(player->tempoTrack().bytes().size(), 21u);
    ASSERT_EQ(log->loadedFiles.size(), 1u);
    EXPECT_EQ(hexOf(log->loadedFiles[0]), hexOf(twoNoteQuestion()));
}

TEST_F(MidiPlayerTest, ATempoTooSlowForThreeBytesIsWrittenAsTheSlowest) {
    const auto player = makePlayer();
    // 60000000 is more than 16777215, the most three bytes hold, so the tempo event carries FF FF
    // FF.
    player->setMicrosecondsPerQuarter(60000000); // 1 beat per minute
    EXPECT_EQ(hexOf(player->tempoTrack().bytes()),
              "00 FF 58 04 04 02 18 08 00 FF 59 02 00 00 00 FF 51 03 FF FF FF");
}

TEST_F(MidiPlayerTest, InstrumentSetBeforeTheFirstNoteTrackIsKept) {
    const auto player = makePlayer();
    // An instrument set before startNoteTrack goes to the device at once and into the ready note
    // track, and startNoteTrack keeps it.
    player->setInstrument(0);
    const std::string withProgramZero =
        "00 FF 21 01 00 00 FF 03 06 54 2D 42 6F 6E 65 00 C0 00 00 B0 07 7F 00 90";
    EXPECT_EQ(hexOf(player->noteTrack().bytes()), withProgramZero);
    EXPECT_EQ(log->calls, (Calls{"program 0"}));
    player->startNoteTrack();
    EXPECT_EQ(hexOf(player->noteTrack().bytes()), withProgramZero);
}

TEST_F(MidiPlayerTest, InstrumentShowsInTheNextFileAndIsPreparedClamped) {
    const auto player = makePlayer();
    player->setInstrument(41);
    playTwoNoteQuestion(*player);
    player->setInstrument(300);
    EXPECT_EQ(log->calls, (Calls{"program 41", "stop", "load default.mid", "play", "program 127"}));
    std::string expected = twoNoteQuestion();
    // Byte 72 is the program number: 14 header, 33 tempo chunk, 8 note chunk header, 5 port event,
    // 10 text event and 00 C0.
    expected[72] = 41;
    ASSERT_EQ(log->loadedFiles.size(), 1u);
    EXPECT_EQ(hexOf(log->loadedFiles[0]), hexOf(expected));
    // 300 is clamped to 127 both for the device and in the track's program byte, at offset 17 of
    // the note track.
    EXPECT_EQ(player->noteTrack().bytes()[17], '\x7F');
}

TEST_F(MidiPlayerTest, ChordsAndNotePairsGoToTheNoteTrack) {
    const auto player = makePlayer();
    player->startNoteTrack()
        .addChord(60, 0, 3, 1, 100, 120)
        .addDelta(0)
        .addTwoNotes(60, 67, 100, 120);
    // Each chord key starts at delta 0, then all end after 0x78 = 120 ticks in reverse order. The
    // two notes 3C and 43 follow the same pattern.
    EXPECT_EQ(hexOf(player->noteTrack().bytes()),
              "00 FF 21 01 00 00 FF 03 06 54 2D 42 6F 6E 65 00 C0 39 00 B0 07 7F 00 90 "
              "48 64 00 40 64 00 43 64 78 43 00 00 40 00 00 48 00 "
              "00 3C 64 00 43 64 78 43 00 00 3C 00");
}

TEST_F(MidiPlayerTest, VolumeIsHandedToTheDeviceWithinZeroToHundred) {
    const auto player = makePlayer();
    // 150 is clamped to 100 and -3 to 0 before reaching the device.
    player->setVolume(100).setVolume(150).setVolume(-3).setVolume(42);
    EXPECT_EQ(log->calls, (Calls{"volume 100", "volume 100", "volume 0", "volume 42"}));
}

// The file can't be opened: the device still stops, loads and plays what the file held before,
// and no error is raised. The next playback opens the file afresh.
struct FailedOpening {
    // name labels the test instance; opener is the file opener that fails in its own way.
    const char* name;
    MidiPlayer::FileOpener opener;
};

// Lets failure messages name the case instead of dumping the struct's bytes.
void PrintTo(const FailedOpening& c, std::ostream* out) {
    *out << c.name;
}

class MidiPlayerUnwritableFileTest : public MidiPlayerTest,
                                     public ::testing::WithParamInterface<FailedOpening> {};

TEST_P(MidiPlayerUnwritableFileTest, TheEarlierFileIsPlayedWithoutError) {
    const auto player = makePlayer();
    playTwoNoteQuestion(*player);
    player->setFileOpener(GetParam().opener);
    player->startNoteTrack().addNote(72, 100, 60);
    EXPECT_NO_THROW(player->writeAndPlay());
    EXPECT_EQ(log->calls,
              (Calls{"stop", "load default.mid", "play", "stop", "load default.mid", "play"}));
    ASSERT_EQ(log->loadedFiles.size(), 2u);
    // The second song differs from the first, so loading the 94 bytes again shows that the earlier
    // file was played unchanged.
    EXPECT_EQ(hexOf(log->loadedFiles[1]), hexOf(twoNoteQuestion()));

    player->setFileOpener([](const std::string& name) -> std::unique_ptr<std::ostream> {
        return std::make_unique<std::ofstream>(name, std::ios::binary | std::ios::trunc);
    });
    playTwoNoteQuestion(*player);
    player->startNoteTrack().addNote(72, 100, 60).writeAndPlay();
    ASSERT_EQ(log->loadedFiles.size(), 4u);
    // 59 + 24 + 5 = 88 bytes for the one note, so a working opener writes the file afresh and cuts
    // it.
    EXPECT_EQ(log->loadedFiles[3].size(), 59u + 24u + 5u);
}

INSTANTIATE_TEST_SUITE_P(
    MidiPlayer, MidiPlayerUnwritableFileTest,
    ::testing::Values(FailedOpening{"NoStream",
                                    [](const std::string&) {
                                        return std::unique_ptr<std::ostream>();
                                    }},
                      FailedOpening{"FailedStream",
                                    [](const std::string&) -> std::unique_ptr<std::ostream> {
                                        // A stream that exists but is not open, so writing to it
                                        // fails.
                                        return std::make_unique<std::ofstream>(); // never opened
                                    }},
                      FailedOpening{"NoOpener", nullptr}),
    [](const ::testing::TestParamInfo<FailedOpening>& info) { return info.param.name; });

// A failing device operation leaves writeAndPlay as it was thrown, and the steps after it
// don't run; the file was already written.
struct DeviceFailure {
    // failOn names the device call the test sequencer refuses; callsBefore are the calls logged
    // before it, since the refused call is not logged.
    const char* failOn;
    Calls callsBefore;
};

void PrintTo(const DeviceFailure& c, std::ostream* out) {
    *out << "fails on " << c.failOn;
}

class MidiPlayerDeviceFailureTest : public MidiPlayerTest,
                                    public ::testing::WithParamInterface<DeviceFailure> {};

TEST_P(MidiPlayerDeviceFailureTest, TheDevicesExceptionPassesOutUnchanged) {
    const auto player = makePlayer();
    // Set before playing, so the chosen call throws during writeAndPlay.
    log->failOn = GetParam().failOn;
    try {
        playTwoNoteQuestion(*player);
        FAIL() << "no exception";
    } catch (const SonabrixException& failure) {
        EXPECT_STREQ(failure.what(), ("sendCommand: the test device refuses " +
                                      std::string(GetParam().failOn) + ".")
                                         .c_str());
        // textCount, errorId and isRecoverable are checked as the test device set them, showing
        // the player passes the exception on without wrapping it.
        EXPECT_EQ(failure.textCount(), 1u);
        EXPECT_EQ(failure.errorId(), 0u);
        EXPECT_TRUE(failure.isRecoverable());
    }
    EXPECT_EQ(log->calls, GetParam().callsBefore);
    // The file is written before any device call, so it holds the full question whichever call
    // failed.
    EXPECT_EQ(hexOf(fileBytes("default.mid")), hexOf(twoNoteQuestion()));
}

INSTANTIATE_TEST_SUITE_P(MidiPlayer, MidiPlayerDeviceFailureTest,
                         ::testing::Values(DeviceFailure{"stop", {}},
                                           DeviceFailure{"load", {"stop"}},
                                           DeviceFailure{"play", {"stop", "load default.mid"}}),
                         [](const ::testing::TestParamInfo<DeviceFailure>& info) {
                             return std::string(info.param.failOn);
                         });

TEST_F(MidiPlayerTest, DestructionSwitchesTheAudioOffThenReleases) {
    // Destruction without shutdown switches the audio off and then releases the device.
    makePlayer().reset();
    EXPECT_EQ(log->calls, (Calls{"audio off", "release"}));
}

TEST_F(MidiPlayerTest, ShutdownHappensOnceAndLeavesTheDeviceAlone) {
    auto player = makePlayer();
    player->shutdown();
    player->shutdown();
    // After shutdown, volume and instrument reach no device, yet the instrument still goes into
    // the file, as byte 72 = 3 shows.
    player->setVolume(100).setInstrument(3);
    playTwoNoteQuestion(*player);
    player.reset();
    EXPECT_EQ(log->calls, (Calls{"audio off", "release"}));
    std::string expected = twoNoteQuestion();
    expected[72] = 3;
    EXPECT_EQ(hexOf(fileBytes("default.mid")), hexOf(expected));
}

TEST_F(MidiPlayerTest, ShutdownReleasesEvenWhenAudioOffFailsAndThenThrows) {
    auto player = makePlayer();
    log->failOn = "audio";
    // The failed audio off is not logged, the release still happens, and the failure is thrown
    // afterwards.
    EXPECT_THROW(player->shutdown(), SonabrixException);
    EXPECT_EQ(log->calls, (Calls{"release"}));
    // Shutdown has happened once, so later shutdown and destruction make no further device calls.
    EXPECT_NO_THROW(player->shutdown());
    EXPECT_NO_THROW(player.reset());
    EXPECT_EQ(log->calls, (Calls{"release"}));
}

TEST_F(MidiPlayerTest, DestructionSwallowsAFailingRelease) {
    auto player = makePlayer();
    log->failOn = "release";
    // The destructor catches the failing release instead of letting it escape.
    EXPECT_NO_THROW(player.reset());
    EXPECT_EQ(log->calls, (Calls{"audio off"}));
}

TEST_F(MidiPlayerTest, APlayerNeedsADevice) {
    // Constructing without a sequencer throws instead of building a player with no device.
    EXPECT_THROW(MidiPlayer(nullptr), SonabrixException);
}

} // namespace
