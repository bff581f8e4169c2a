/*
 * Tests offline playback. FluidEngine renders a song, given as MIDI bytes, through a soundfont,
 * and OfflineRenderer pulls its output into left and right sample vectors that the tests measure
 * for peak, level and detected key. The tests cover the timing and pitch of notes, cutting off an
 * earlier song, how long a song lasts once its reverb is counted, volume scaling and the
 * full-scale limit. They also cover the device errors that readSongFile and FluidEngine raise for
 * bad song files and for missing or broken soundfonts, and the order in which findSoundFont tries
 * its candidates.
 */
#include "FluidEngine.h"
#include "OfflineRenderer.h"
#include "PitchDetector.h"
#include "SonabrixException.h"
#include "SoundFont.h"
#include "ThrownBy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

// Reads whitespace-separated tokens as hexadecimal numbers, one byte each; a token that is not hex
// makes std::stoi throw.
std::string bytesFromHex(const std::string& text) {
    std::istringstream in(text);
    std::string bytes;
    std::string pair;
    while (in >> pair) {
        bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    return bytes;
}

// The file of a two-note question: key 60 then key 64, one beat each at 120 beats per minute,
// program 57 (trombone).
const std::string twoNoteQuestion = bytesFromHex("4D 54 68 64 00 00 00 06 00 01 00 02 00 78"
                                                 " 4D 54 72 6B 00 00 00 19"
                                                 " 00 FF 58 04 04 02 18 08"
                                                 " 00 FF 59 02 00 00"
                                                 " 00 FF 51 03 07 A1 0C"
                                                 " 00 FF 2F 00"
                                                 " 4D 54 72 6B 00 00 00 27"
                                                 " 00 FF 21 01 00"
                                                 " 00 FF 03 06 54 2D 42 6F 6E 65"
                                                 " 00 C0 39"
                                                 " 00 B0 07 7F"
                                                 " 00 90 3C 64"
                                                 " 78 3C 00"
                                                 " 00 40 64"
                                                 " 78 40 00"
                                                 " 00 FF 2F 00");

// The largest absolute sample, or 0 for an empty vector.
double peakOf(const std::vector<float>& samples) {
    double peak = 0.0;
    for (const float sample : samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    }
    return peak;
}

// The empty check keeps an empty vector from dividing zero by zero.
double rmsOf(const std::vector<float>& samples) {
    double sum = 0.0;
    for (const float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

FluidSetup setupWithSoundFont(const std::string& path) {
    FluidSetup setup;
    setup.soundFonts = {path};
    return setup;
}

// The engine and readSongFile deal in bytes, so the text is copied byte by byte.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The two-note question through each General MIDI soundfont the device may fall back to.
class TwoNoteQuestion : public testing::TestWithParam<const char*> {};

TEST_P(TwoNoteQuestion, SoundsKey60ThenKey64ForOneBeatEach) {
    const std::string soundFont = GetParam();
    // An empty result means the file is not there, so a missing soundfont skips this case instead
    // of failing it.
    if (findSoundFont({soundFont}).empty()) {
        GTEST_SKIP() << soundFont << " is not installed";
    }
    FluidEngine engine(setupWithSoundFont(soundFont));
    engine.setVolume(100);
    engine.start(bytesOf(twoNoteQuestion));
    OfflineRenderer renderer(engine);
    renderer.render(2.0);

    const auto& audio = renderer.left();
    const double rate = engine.sampleRate();
    // At 120 beats per minute a beat is 0.5 s, so each window sits inside one note and keeps clear
    // of its edges. From 1.5 s on, both notes are over, and the test expects -1 there.
    EXPECT_EQ(soundingKey(audio, rate, 0.05, 0.45), 60);
    EXPECT_EQ(soundingKey(audio, rate, 0.55, 0.95), 64);
    EXPECT_EQ(soundingKey(audio, rate, 1.5, 2.0), -1);

    const ToneSpan first = toneSpan(audio, rate, keyFrequency(60));
    const ToneSpan second = toneSpan(audio, rate, keyFrequency(64));
    // The tolerances of 0.06 s and 0.08 s leave room for the instrument's attack and release
    // around each half-second note.
    EXPECT_NEAR(first.start, 0.0, 0.06);
    EXPECT_NEAR(first.duration(), 0.5, 0.08);
    EXPECT_NEAR(second.start, 0.5, 0.06);
    EXPECT_NEAR(second.duration(), 0.5, 0.08);
    // Staying below 1.0 shows that the two notes did not reach full scale.
    EXPECT_LT(peakOf(audio), 1.0);
}

INSTANTIATE_TEST_SUITE_P(DebianSoundFonts, TwoNoteQuestion,
                         testing::Values("/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                         "/usr/share/sounds/sf2/TimGM6mb.sf2"));

// Below one step of 16-bit sound.
constexpr double silent = 1.0 / 65536.0;

// Four beats of C3 E3 G3 on the trombone, which holds its notes as long as they last.
const std::string heldChord = chordSong(57, {48, 52, 55}, 100, 480);

TEST(FluidEngine, ANewSongCutsOffEverySoundOfTheLastOneReverbIncluded) {
    FluidEngine engine;
    engine.setVolume(100);
    OfflineRenderer renderer(engine);
    engine.start(bytesOf(heldChord));
    renderer.render(0.5);
    ASSERT_GT(peakOf(renderer.left()), 0.01);
    // The sample count is taken before the second start, so after holds only what was rendered
    // once the empty song took over. A peak below one 16-bit step means that neither the notes nor
    // their reverb carried over.
    const auto swap = renderer.left().size();
    engine.start(bytesOf(chordSong(57, {}, 100, 120))); // a song without a note
    renderer.render(0.5);

    const std::vector<float> after(renderer.left().begin() + static_cast<long>(swap),
                                   renderer.left().end());
    EXPECT_LT(peakOf(after), silent);
}

TEST(FluidEngine, ANewSongSoundsFromItsFirstBlock) {
    FluidEngine engine;
    engine.setVolume(100);
    OfflineRenderer renderer(engine);
    engine.start(bytesOf(heldChord));
    renderer.render(0.5);
    // now() is in seconds; multiplied by rate below, it gives the sample index of the swap.
    const double swap = renderer.now();
    engine.start(bytesOf(chordSong(57, {72}, 100, 120)));
    renderer.render(1.0);

    const auto& audio = renderer.left();
    const double rate = engine.sampleRate();
    // Something must sound within 10 ms of the swap, so the new note does not wait for the old
    // chord to fade.
    EXPECT_GT(peakOf({audio.begin() + static_cast<long>(swap * rate),
                      audio.begin() + static_cast<long>((swap + 0.01) * rate)}),
              1e-3);
    for (const int key : {48, 52, 55}) {
        // Each old key is measured in the 0.3 s before the swap and in 0.25 s to 0.5 s after it.
        // The later level must fall below 1 percent of the earlier one: 0.02 before allows at most
        // 0.0002 after.
        const double before = toneLevel(audio, rate, swap - 0.3, swap, keyFrequency(key));
        const double after = toneLevel(audio, rate, swap + 0.25, swap + 0.5, keyFrequency(key));
        ASSERT_GT(before, 1e-3) << "key " << key << " never sounded";
        EXPECT_LT(after, before * 0.01) << "key " << key << " still sounds";
    }
    EXPECT_EQ(soundingKey(audio, rate, swap + 0.1, swap + 0.45), 72);
}

TEST(FluidEngine, ASongLastsUntilItsReverbHasDiedAway) {
    FluidEngine engine;
    engine.setVolume(100);
    OfflineRenderer renderer(engine);
    EXPECT_TRUE(engine.finished());
    engine.start(bytesOf(twoNoteQuestion));
    EXPECT_FALSE(engine.finished());
    const double length = renderer.renderToEnd(10.0);

    // The notes end after one second; their release and reverb go on after that.
    EXPECT_GT(length, 1.2);
    EXPECT_LT(length, 4.0);
    const auto& audio = renderer.left();
    const double rate = engine.sampleRate();
    // Between 1.0 s and 1.1 s the notes are over, yet the level must still exceed 1e-3, so the
    // tail is audible and belongs to the song.
    EXPECT_GT(peakOf({audio.begin() + static_cast<long>(1.0 * rate),
                      audio.begin() + static_cast<long>(1.1 * rate)}),
              1e-3);
    // The last 50 ms must be below one 16-bit step, so the song does not end while sound is left.
    EXPECT_LT(peakOf({audio.end() - static_cast<long>(0.05 * rate), audio.end()}), silent);
    std::vector<float> frames(2 * 256);
    // Once the song has finished, a direct render of 256 frames, 512 interleaved floats, must be
    // exactly zero.
    engine.render(256, frames.data());
    EXPECT_EQ(peakOf(frames), 0.0);
}

TEST(FluidEngine, AnEndedSongIsSilentAtOnce) {
    FluidEngine engine;
    engine.setVolume(100);
    OfflineRenderer renderer(engine);
    engine.start(bytesOf(heldChord));
    renderer.render(0.25);
    ASSERT_GT(peakOf(renderer.left()), 0.01);
    // end() makes finished() true at once, without waiting for a tail.
    engine.end();
    EXPECT_TRUE(engine.finished());
    // A second renderer measures only what comes after end(), so its peak must be exactly 0, not
    // merely below silent.
    OfflineRenderer afterwards(engine);
    afterwards.render(0.5);
    EXPECT_EQ(peakOf(afterwards.left()), 0.0);
}

TEST(FluidEngine, VolumeScalesTheOutputWhateverTheFileSetsItsChannelVolumeTo) {
    auto rmsAtVolume = [&](int percent) {
        // Each volume gets a fresh engine, so nothing from one measurement reaches the next.
        FluidEngine engine;
        engine.setVolume(percent);
        engine.start(bytesOf(twoNoteQuestion));
        OfflineRenderer renderer(engine);
        renderer.render(1.0);
        return rmsOf(renderer.left());
    };
    const double full = rmsAtVolume(100);
    ASSERT_GT(full, 0.01);
    // Level scales linearly with volume: 50 gives half of the level at 100, within 0.03. 0 gives
    // less than 1e-4 of it, and 250 gives the same level as 100, within 1e-6.
    EXPECT_NEAR(rmsAtVolume(50) / full, 0.5, 0.03);
    EXPECT_LT(rmsAtVolume(0), full * 1e-4);
    EXPECT_NEAR(rmsAtVolume(250) / full, 1.0, 1e-6);
}

TEST(FluidEngine, TheLoudestChordStaysWithinFullScale) {
    FluidEngine engine;
    engine.setVolume(100);
    // Five notes of FluidR3_GM's sawtooth lead at the top velocity sum far above full scale.
    engine.start(bytesOf(chordSong(81, {48, 52, 55, 58, 62}, 127, 240)));
    OfflineRenderer renderer(engine);
    renderer.render(1.0);
    // A peak above 0.5 proves that the chord is loud, so the bounds at 1.0 below are checked where
    // limiting matters.
    EXPECT_GT(peakOf(renderer.left()), 0.5);
    EXPECT_LE(peakOf(renderer.left()), 1.0);
    EXPECT_LE(peakOf(renderer.right()), 1.0);
}

// One unreadable song: the file's bytes, with their length given apart because some contain zero
// bytes, the error expected, and the opening words of its message.
struct ReadFailure {
    const char* bytes; // nullptr: no file at all
    std::size_t length;
    SequencerError error;
    const char* text;
};

class ReadFailures : public testing::TestWithParam<ReadFailure> {};

TEST_P(ReadFailures, RaiseTheDeviceErrorNamingTheFile) {
    const ReadFailure& failure = GetParam();
    const TemporaryFile broken(
        "broken.mid", std::string(failure.bytes == nullptr ? "" : failure.bytes, failure.length));
    // In the nullptr case the file is still made, but the path with .missing added names nothing,
    // so reading fails as unreadable rather than as not MIDI.
    const std::string path = failure.bytes == nullptr ? broken.path() + ".missing" : broken.path();

    const SonabrixException error = thrownBy([&] { readSongFile(path); });
    EXPECT_EQ(error.errorId(), static_cast<std::uint32_t>(failure.error));
    // The message is "sendCommand: ", then the case's text and the path, then an ending picked by
    // the error. notMidiFile ends in "is not a MIDI file.", and every other error ends in "could
    // not be read.".
    EXPECT_EQ(error.text(0),
              "sendCommand: " + std::string(failure.text) + " " + path +
                  (failure.error == SequencerError::notMidiFile ? " is not a MIDI file."
                                                                : " could not be read."));
    EXPECT_TRUE(error.isRecoverable());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFailures,
    testing::Values(ReadFailure{nullptr, 0, SequencerError::unreadableFile, "The MIDI file"},
                    ReadFailure{"", 0, SequencerError::notMidiFile, "The file"},
                    ReadFailure{"MTh", 3, SequencerError::notMidiFile, "The file"},
                    ReadFailure{"MTrk\0\0\0\4\0\xFF\x2F\0", 12, SequencerError::notMidiFile,
                                "The file"},
                    ReadFailure{"not a song\n", 11, SequencerError::notMidiFile, "The file"}));

TEST(ReadSongFile, ADirectoryInTheSongsPlaceRaisesTheDeviceError) {
    const TemporaryFile earlier("default.mid", twoNoteQuestion);
    // The file's path with .d added names the new directory. A path that exists but is a directory
    // must give unreadableFile, like a missing file.
    const std::string directory = earlier.path() + ".d";
    ASSERT_TRUE(std::filesystem::create_directory(directory));
    const SonabrixException error = thrownBy([&] { readSongFile(directory); });
    EXPECT_EQ(error.errorId(), static_cast<std::uint32_t>(SequencerError::unreadableFile));
    EXPECT_EQ(error.text(0), "sendCommand: The MIDI file " + directory + " could not be read.");
}

TEST(ReadSongFile, GivesTheFileWhole) {
    const TemporaryFile song("default.mid", twoNoteQuestion);
    EXPECT_EQ(readSongFile(song.path()), bytesOf(twoNoteQuestion));
}

TEST(FluidEngine, WithoutASoundFontTellsWhichPackageToInstall) {
    const SonabrixException error =
        thrownBy([] { FluidEngine engine(setupWithSoundFont("/nonexistent/sonabrix/GM.sf2")); });
    EXPECT_EQ(error.text(0), "sendCommand: No General MIDI soundfont was found. Install the Debian "
                             "package fluid-soundfont-gm (apt-get install fluid-soundfont-gm).");
    EXPECT_EQ(error.errorId(), static_cast<std::uint32_t>(SequencerError::noSoundFont));
    // The second text carries the detail, naming the one candidate that was not found.
    ASSERT_EQ(error.textCount(), 2U);
    EXPECT_EQ(error.text(1), "Not found: /nonexistent/sonabrix/GM.sf2");
}

TEST(FluidEngine, ABrokenSoundFontTellsWhichPackageToReinstall) {
    // A file that exists under a soundfont's name but does not load gives badSoundFont and a hint
    // to reinstall, not noSoundFont.
    const TemporaryFile broken("FluidR3_GM.sf2", "RIFF\4\0\0\0sfbk");
    const SonabrixException error =
        thrownBy([&] { FluidEngine engine(setupWithSoundFont(broken.path())); });
    EXPECT_EQ(error.text(0), "sendCommand: The soundfont " + broken.path() +
                                 " could not be loaded. Reinstall the Debian package "
                                 "fluid-soundfont-gm.");
    EXPECT_EQ(error.errorId(), static_cast<std::uint32_t>(SequencerError::badSoundFont));
}

TEST(SoundFont, TheFirstReadableCandidateWins) {
    const TemporaryFile second("TimGM6mb.sf2", "RIFF");
    const std::string folder = std::filesystem::path(second.path()).parent_path().string();
    // Candidates are tried in order. The missing file and the folder are passed over, and
    // second.path() is returned without /dev/null being reached.
    EXPECT_EQ(findSoundFont({"/nonexistent/a.sf2", folder, second.path(), "/dev/null"}),
              second.path());
    // An empty string, a missing file and a folder give no match, and the result is an empty
    // string; so does an empty list.
    EXPECT_EQ(findSoundFont({"", "/nonexistent/a.sf2", folder}), "");
    EXPECT_EQ(findSoundFont({}), "");
}

TEST(SoundFont, TheDefaultsFollowDebiansGeneralMidiChoicesBestFirst) {
    EXPECT_EQ(defaultSoundFontPaths(),
              (std::vector<std::string>{
                  "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                  "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf3/default-GM.sf3"}));
}

} // namespace
