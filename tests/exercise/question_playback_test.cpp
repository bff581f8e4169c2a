#include "ExerciseFixture.h"
#include "QuestionPlayer.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string result;
    for (int v : values) {
        result.push_back(static_cast<char>(v));
    }
    return result;
}

} // namespace

using QuestionPlayback = ExerciseFixture;

// The player alone, with settings of its own.
class Player : public ExerciseFixture {
protected:
    ExerciseSettings settings;
    QuestionPlayer player{settings, std::make_unique<RecordingSequencer>(log)};
};

TEST_F(Player, IntervalsAreWrittenNoteByNote) {
    player.playInterval(60, 4);
    EXPECT_EQ(noteBytesOf(log->loadedFiles.back()),
              bytes({0x3C, 0x64, 0x78, 0x3C, 0x00, 0x00, 0x40, 0x64, 0x78, 0x40, 0x00}));
    EXPECT_EQ(log->loadedFiles.back().size(), 94U);

    settings.scaleDirection = 1; // descending
    player.playInterval(60, 4);
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{64, 60}));

    settings.harmonicIntervals = 1; // harmonic: one pair, no delta after it
    player.playInterval(60, 4);
    EXPECT_EQ(noteBytesOf(log->loadedFiles.back()),
              bytes({0x40, 0x64, 0x00, 0x3C, 0x64, 0x78, 0x3C, 0x00, 0x00, 0x40, 0x00}));

    settings.harmonicIntervals = 0;
    settings.scaleDirection = 0;
    player.playInterval(60, 0);
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{60, 60}));
}

TEST_F(Player, ScalesAndArpeggiosFollowTheDirection) {
    player.playScale(60, 0, 3, 0);
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{60, 62, 64}));
    player.playScale(60, 0, 3, 1);
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{64, 62, 60}));

    const std::vector<std::vector<int>> triads = {{60, 64, 67}, {64, 67, 72}, {67, 72, 76}};
    for (int inversion = 0; inversion < 3; ++inversion) {
        player.playChord(60, 0, 3, inversion, 1, 0);
        EXPECT_EQ(lastNotesPlayed(), triads[inversion]) << inversion;
        player.playChord(60, 0, 3, inversion, 1, 1);
        EXPECT_EQ(lastNotesPlayed(),
                  std::vector<int>(triads[inversion].rbegin(), triads[inversion].rend()));
    }

    player.playChord(60, 0, 3, 0, 0, 0); // harmonic: all tones at once, no delta between them
    EXPECT_EQ(noteBytesOf(log->loadedFiles.back()),
              bytes({0x3C, 0x64, 0x00, 0x40, 0x64, 0x00, 0x43, 0x64, 0x78, 0x43, 0x00, 0x00, 0x40,
                     0x00, 0x00, 0x3C, 0x00}));
}

// Only 1 arpeggioes a chord question: any other value is held, and played, as harmonic.
TEST_F(QuestionPlayback, AChordQuestionIsArpeggioedForOneOnly) {
    Exercise& e = create();
    e.set(Setting::learningMode, chordsMode);
    e.setCategory(0);
    const std::pair<int, int> cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {INT_MAX, 0}};
    for (const auto& [value, held] : cases) {
        e.set(Setting::arpeggioChords, value);
        EXPECT_EQ(e.settings().arpeggioChords, held) << value;
        e.replay();
        // In turn, the second tone waits for the first to end; together it starts with it.
        const std::string notes = noteBytesOf(log->loadedFiles.back());
        ASSERT_GE(notes.size(), 3U);
        EXPECT_EQ(static_cast<unsigned char>(notes[2]), held == 1 ? 120 : 0) << value;
    }
}

TEST_F(QuestionPlayback, AScalesQuestionPlaysTheScaleOfItsCategory) {
    Exercise& e = create();
    e.set(Setting::learningMode, scalesMode);
    e.set(Setting::scaleNotes, 7);
    e.setCategory(3); // Half diminished: Locrian #1
    e.replay();
    const auto notes = lastNotesPlayed();
    ASSERT_EQ(notes.size(), 7U);
    const int root = e.question().rootNote;
    EXPECT_EQ(notes, (std::vector<int>{root, root + 1, root + 3, root + 5, root + 6, root + 8,
                                       root + 10}));
}

TEST_F(QuestionPlayback, ARandomInversionIsDrawnForEveryChord) {
    Exercise& e = create();
    e.set(Setting::learningMode, chordsMode);
    e.set(Setting::inversion, 3); // random
    e.seed(1);
    RandomGenerator expected;
    expected.seed(1);
    for (int i = 0; i < 6; ++i) {
        const int inversion = expected.next() % 3;
        e.setCategory(0);
        e.replay();
        const int root = e.question().rootNote;
        const std::vector<std::vector<int>> triads = {{root, root + 4, root + 7},
                                                      {root + 4, root + 7, root + 12},
                                                      {root + 7, root + 12, root + 16}};
        auto notes = lastNotesPlayed();
        std::sort(notes.begin(), notes.end());
        EXPECT_EQ(notes, triads[inversion]) << i;
    }
}

TEST_F(Player, KeysOutsideTheMidiRangeAreNeverWritten) {
    for (const auto& [root, semitones] :
         {std::pair{120, 16}, std::pair{-5, 3}, std::pair{2147483647, 16}}) {
        player.playInterval(root, semitones);
        for (int key : lastNotesPlayed()) {
            EXPECT_GE(key, 0);
            EXPECT_LE(key, 127);
        }
    }
    player.playScale(100, 31, 40, 0); // a row and a count outside the table
    EXPECT_EQ(lastNotesPlayed().size(), 17U);
    player.playChord(60, 9, 9, 9, 1, 0);
    EXPECT_EQ(lastNotesPlayed().size(), 5U);
}

// At the top of the note range the root has no room below the highest note, so it is the lowest
// note itself; a chord's raised tones then reach past key 127. The whole question goes down by
// octaves rather than folding its top keys onto 127.
TEST_F(QuestionPlayback, AQuestionAboveTheLastKeyIsPlayedOctavesLowerWhole) {
    struct Case {
        int category, tones, inversion, arpeggio;
        std::vector<int> keys; // sorted
    };
    const Case cases[] = {
        {0, 3, 0, 0, {112, 116, 119}},           // fits: played where it is
        {0, 3, 2, 0, {107, 112, 116}},           // 119, 124, 128 an octave lower
        {0, 3, 2, 1, {107, 112, 116}},           // arpeggioed alike
        {1, 5, 2, 0, {107, 110, 112, 114, 116}}, // a wide chord, raised twice
        {2, 4, 2, 1, {119, 122, 124, 127}},      // reaches 127 itself: fits
    };
    Exercise& e = create();
    e.set(Setting::lowestNote, 112);
    e.set(Setting::highestNote, 112);
    e.set(Setting::maxInterval, 1);
    e.set(Setting::learningMode, chordsMode);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + " " + std::to_string(c.tones) + " " +
                     std::to_string(c.inversion) + " " + std::to_string(c.arpeggio));
        e.set(Setting::tones, c.tones);
        e.set(Setting::inversion, c.inversion);
        e.set(Setting::arpeggioChords, c.arpeggio);
        e.next();
        ASSERT_EQ(e.question().rootNote, 112);
        e.setCategory(c.category);
        e.replay();
        auto keys = lastNotesPlayed();
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys);
    }

    // A preview from the question's root keeps its interval whole too.
    e.previewInterval(16, false);
    EXPECT_EQ(lastNotesPlayed(), (std::vector<int>{100, 116}));
}
